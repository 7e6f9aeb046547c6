// Paces a loop at a fixed rate by sleeping between frames, never spinning.
#pragma once

#include <cstdint>
#include <functional>

namespace qv {

class FramePacer {
 public:
  explicit FramePacer(double frames_per_second = 60);
  // Sleeps until the next frame is due. Frames follow a fixed schedule, so that sleeping
  // in whole milliseconds still averages the exact rate; after falling more than a few
  // frames behind, the schedule starts afresh instead of racing to catch up.
  void wait();
  // The same, but while the next frame is more than a few milliseconds off, first calls
  // `idle` (one small piece of work; false once it has none).
  void wait(const std::function<bool()>& idle);

 private:
  std::uint64_t ticks_per_second_, period_, next_;
};

}  // namespace qv
