// A token bucket for flood limits and budgets: so many units a second, with one second's worth
// of burst unless told otherwise.
#pragma once

#include <algorithm>
#include <chrono>

namespace qv {

class RateMeter {
 public:
  using Clock = std::chrono::steady_clock;
  // Takes `cost` units at `now`; false once more than `rate` a second (plus the burst) were
  // taken. A rate of 0 or less allows everything. A burst of 0 or less is one second's worth.
  // What is refused counts too: a flood stays refused until it has paused for as long.
  bool take(double cost, double rate, Clock::time_point now, double burst = 0) {
    if (rate <= 0) return true;
    refill(rate, now, burst);
    tokens_ -= cost;
    return tokens_ >= 0;
  }
  // The same for a budget: what is refused costs nothing, so the sender is served again as
  // soon as its budget has grown back.
  bool spend(double cost, double rate, Clock::time_point now, double burst = 0) {
    if (rate <= 0) return true;
    refill(rate, now, burst);
    if (tokens_ < cost) return false;
    tokens_ -= cost;
    return true;
  }
  // Whether the bucket has filled up again by `now`, so forgetting it changes nothing.
  bool full_by(double rate, Clock::time_point now, double burst = 0) const {
    if (!started_ || rate <= 0) return true;
    const double cap = burst > 0 ? burst : rate;
    return tokens_ + rate * std::chrono::duration<double>(now - last_).count() >= cap;
  }

 private:
  void refill(double rate, Clock::time_point now, double burst) {
    const double cap = burst > 0 ? burst : rate;
    if (!started_) {
      tokens_ = cap;
      last_ = now;
      started_ = true;
    }
    tokens_ = std::min(cap, tokens_ + rate * std::chrono::duration<double>(now - last_).count());
    last_ = now;
  }

  bool started_ = false;
  double tokens_ = 0;
  Clock::time_point last_{};
};

}  // namespace qv
