// Splits a received byte stream into frames: a little-endian u16 length, then that many bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

  // Reads `in` until it is used up, `max_frames` frames have completed, the callback
  // (bool(std::span<const std::uint8_t>)) refuses a frame (that frame counts as consumed) or a
  // bad length arrives (then the reader must not be fed again). The span given to the callback
  // is valid during the call only: a frame lying whole in `in` is handed over in place, only a
  // frame split across reads is gathered first.
  template <class OnFrame>
  Result feed(std::span<const std::uint8_t> in, std::size_t max_frames, OnFrame&& on_frame);

  void reset();  // forgets the partial frame

 private:
  // Takes a header byte; false once a bad length has been recorded in `r`.
  bool take_header_byte(std::uint8_t byte, Result& r);

  std::size_t max_message_;
  std::uint8_t header_[2] = {0, 0};
  int header_have_ = 0;
  std::size_t body_need_ = 0;  // 0 while reading a header
  std::vector<std::uint8_t> body_;
};

template <class OnFrame>
FrameReader::Result FrameReader::feed(std::span<const std::uint8_t> in, std::size_t max_frames,
                                      OnFrame&& on_frame) {
  Result r;
  std::size_t i = 0;
  auto hand_over = [&](std::span<const std::uint8_t> body) {
    body_need_ = 0;
    ++r.frames;
    if (on_frame(body)) return true;
    r.stopped = true;
    return false;
  };
  while (i < in.size() && r.frames < max_frames) {
    if (body_need_ == 0) {
      if (!take_header_byte(in[i++], r)) break;
      continue;
    }
    std::size_t have = body_.size();
    std::size_t take = std::min(in.size() - i, body_need_ - have);
    if (have == 0 && take == body_need_) {  // whole in the input: no copy
      std::span<const std::uint8_t> body = in.subspan(i, take);
      i += take;
      if (!hand_over(body)) break;
      continue;
    }
    body_.insert(body_.end(), in.begin() + static_cast<std::ptrdiff_t>(i),
                 in.begin() + static_cast<std::ptrdiff_t>(i + take));
    i += take;
    if (body_.size() < body_need_) continue;
    bool go_on = hand_over(body_);
    body_.clear();
    if (!go_on) break;
  }
  r.consumed = i;
  return r;
}

}  // namespace qv
