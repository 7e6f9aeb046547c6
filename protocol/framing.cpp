/*
 * Writes a message as a frame at the end of `out`: 300 bytes go out as 0x2C 0x01, then the
 * message.
 */
#include "protocol/framing.h"

namespace qv::proto {

bool append_frame(std::span<const std::uint8_t> message, std::vector<std::uint8_t>& out) {
  if (message.empty() || message.size() > kMaxMessageBytes) return false;
  out.push_back(static_cast<std::uint8_t>(message.size() & 0xFF));
  out.push_back(static_cast<std::uint8_t>(message.size() >> 8));
  out.insert(out.end(), message.begin(), message.end());
  return true;
}

}  // namespace qv::proto
