// Messages on a TCP byte stream: a little-endian u16 length (1..1024), then the message.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/messages.h"

namespace qv::proto {

// Appends `message`'s frame to `out`; false (nothing appended) when the message is empty or
// longer than kMaxMessageBytes.
bool append_frame(std::span<const std::uint8_t> message, std::vector<std::uint8_t>& out);

// Splits a received byte stream into messages. Holds at most one partial frame, so its memory
// stays under kMaxMessageBytes + 2 whatever arrives. A length of 0 or above kMaxMessageBytes is
// fatal for the stream: the deframer stops and the connection should close.
class Deframer {
 public:
  // Feeds received bytes; calls `on_message(std::span<const std::uint8_t>)` for every whole
  // message, in order (the span is valid during the call). False once the stream is broken.
  template <class OnMessage>
  bool feed(std::span<const std::uint8_t> bytes, OnMessage&& on_message) {
    std::size_t i = 0;
    while (!broken_ && i < bytes.size()) {
      if (need_ == 0) {
        header_[have_header_++] = bytes[i++];
        if (have_header_ < 2) continue;
        have_header_ = 0;
        need_ = static_cast<std::size_t>(header_[0] | (header_[1] << 8));
        if (need_ == 0 || need_ > kMaxMessageBytes) {
          broken_ = true;
          bad_length_ = need_;
          need_ = 0;
          break;
        }
        body_.clear();
        continue;
      }
      std::size_t take = std::min(bytes.size() - i, need_ - body_.size());
      body_.insert(body_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
                   bytes.begin() + static_cast<std::ptrdiff_t>(i + take));
      i += take;
      if (body_.size() == need_) {
        need_ = 0;
        on_message(std::span<const std::uint8_t>(body_));
        body_.clear();
      }
    }
    return !broken_;
  }

  bool broken() const { return broken_; }
  std::size_t bad_length() const { return bad_length_; }  // the length that broke the stream
  std::size_t buffered() const { return body_.size() + static_cast<std::size_t>(have_header_); }

 private:
  std::uint8_t header_[2] = {0, 0};
  int have_header_ = 0;
  std::size_t need_ = 0;  // bytes of the current frame's body; 0 while reading a header
  std::vector<std::uint8_t> body_;
  bool broken_ = false;
  std::size_t bad_length_ = 0;
};

}  // namespace qv::proto
