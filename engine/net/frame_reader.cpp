/*
 * Gathers the length header byte by byte, even across calls, then switches the reader to the body.
 */
#include "engine/net/frame_reader.h"

namespace qv {

bool FrameReader::take_header_byte(std::uint8_t byte, Result& r) {
  header_[header_have_++] = byte;
  if (header_have_ < 2) return true;
  header_have_ = 0;
  // Low byte first: 0x34 then 0x12 gives 0x1234.
  std::size_t len = header_[0] | (header_[1] << 8);
  if (len == 0 || len > max_message_) {
    r.bad = true;
    r.length = len;
    return false;
  }
  body_need_ = len;
  body_.clear();
  return true;
}

void FrameReader::reset() {
  header_have_ = 0;
  body_need_ = 0;
  body_.clear();
}

}  // namespace qv
