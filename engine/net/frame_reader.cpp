/*
 * Gathers two length bytes, then that many body bytes, and starts over. Both parts stay in members
 * between calls, so input may be cut at any byte: 03 00 41 followed by 42 43 still yields one
 * three-byte frame.
 */
#include "engine/net/frame_reader.h"

#include <algorithm>

namespace qv {

FrameReader::Result FrameReader::feed(
    std::span<const std::uint8_t> in, std::size_t max_frames,
    const std::function<bool(std::span<const std::uint8_t>)>& on_frame) {
  Result r;
  std::size_t i = 0;
  while (i < in.size() && r.frames < max_frames) {
    if (body_need_ == 0) {
      header_[header_have_++] = in[i++];
      if (header_have_ < 2) continue;
      header_have_ = 0;
      std::size_t len = header_[0] | (header_[1] << 8);
      // Zero is refused here because body_need_ 0 means a header is being read.
      if (len == 0 || len > max_message_) {
        r.bad = true;
        r.length = len;
        break;
      }
      body_need_ = len;
      body_.clear();
      body_.reserve(len);
      continue;
    }
    std::size_t take = std::min(in.size() - i, body_need_ - body_.size());
    body_.insert(body_.end(), in.begin() + static_cast<std::ptrdiff_t>(i),
                 in.begin() + static_cast<std::ptrdiff_t>(i + take));
    i += take;
    if (body_.size() < body_need_) continue;
    // Cleared before the callback, so a refused frame still leaves the reader at a boundary.
    body_need_ = 0;
    ++r.frames;
    if (!on_frame(body_)) {
      r.stopped = true;
      break;
    }
  }
  r.consumed = i;
  return r;
}

void FrameReader::reset() {
  header_have_ = 0;
  body_need_ = 0;
  body_.clear();
}

}  // namespace qv
