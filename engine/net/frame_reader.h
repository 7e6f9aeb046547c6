// Splits a received byte stream into frames: a little-endian u16 length, then that many bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace qv {

class FrameReader {
 public:
  // Frames are 1..`max_message` bytes long; the partial frame kept between calls never grows
  // past that.
  explicit FrameReader(std::size_t max_message) : max_message_(max_message) {}

  struct Result {
    std::size_t consumed = 0;  // bytes of the input used; the rest is for a later call
    std::size_t frames = 0;    // frames handed to the callback
    bool stopped = false;      // the callback returned false
    bool bad = false;          // a length outside 1..max_message arrived ...
    std::size_t length = 0;    // ... this one
  };

  // Reads `in` until it is used up, `max_frames` frames have completed, the callback refuses a
  // frame (that frame counts as consumed) or a bad length arrives (then the reader must not be
  // fed again). The span given to the callback is valid during the call only.
  Result feed(std::span<const std::uint8_t> in, std::size_t max_frames,
              const std::function<bool(std::span<const std::uint8_t>)>& on_frame);

  void reset();  // forgets the partial frame

 private:
  std::size_t max_message_;
  std::uint8_t header_[2] = {0, 0};
  int header_have_ = 0;
  std::size_t body_need_ = 0;  // 0 while reading a header
  std::vector<std::uint8_t> body_;
};

}  // namespace qv
