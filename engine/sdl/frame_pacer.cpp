#include "engine/sdl/frame_pacer.h"

#include <SDL2/SDL.h>

namespace qv {

FramePacer::FramePacer(double frames_per_second)
    : ticks_per_second_(SDL_GetPerformanceFrequency()),
      period_(
          static_cast<std::uint64_t>(static_cast<double>(ticks_per_second_) / frames_per_second)),
      next_(SDL_GetPerformanceCounter() + period_) {}

void FramePacer::wait(const std::function<bool()>& idle) {
  // A piece of idle work takes a couple of milliseconds at most (a large texture's upload).
  const std::uint64_t margin = ticks_per_second_ * 4 / 1000;
  while (SDL_GetPerformanceCounter() + margin < next_ && idle()) {
  }
  wait();
}

void FramePacer::wait() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  // Both tests add rather than subtract, since an unsigned difference would wrap.
  if (now + 4 * period_ < next_ || now > next_ + 4 * period_) {
    next_ = now;  // far off schedule (a stall, a blocking prompt): start afresh
  } else if (now < next_) {
    // Rounded up, so 16.2 ms left sleeps 17.
    std::uint64_t ms = ((next_ - now) * 1000 + ticks_per_second_ - 1) / ticks_per_second_;
    SDL_Delay(static_cast<Uint32>(ms));
  }
  next_ += period_;
}

}  // namespace qv
