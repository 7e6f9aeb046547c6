// A token bucket for flood limits: so many units a second, with one second's worth of burst.
#pragma once

#include <algorithm>
#include <chrono>

namespace qv {

class RateMeter {
 public:
  using Clock = std::chrono::steady_clock;
  // Takes `cost` units at `now`; false once more than `rate` a second (plus the burst) were
  // taken. A rate of 0 or less allows everything.
  bool take(double cost, double rate, Clock::time_point now) {
    if (rate <= 0) return true;
    if (!started_) {
      tokens_ = rate;
      last_ = now;
      started_ = true;
    }
    tokens_ = std::min(rate, tokens_ + rate * std::chrono::duration<double>(now - last_).count());
    last_ = now;
    tokens_ -= cost;
    return tokens_ >= 0;
  }

 private:
  bool started_ = false;
  double tokens_ = 0;
  Clock::time_point last_{};
};

}  // namespace qv
