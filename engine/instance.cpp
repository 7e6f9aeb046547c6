/*
 * Motion is held both as components and as speed with direction. Setting a component marks the
 * polar pair stale for sync_polar() to rebuild on the next read; setting speed or direction
 * rewrites the components at once. Timers are stored as absolute due frames while the instance is
 * active, and freeze() turns them into timer phases left to wait, which wake() turns back into due
 * frames.
 */
#include "engine/instance.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry.h"

namespace qv {

void Instance::sync_polar() const {
  if (!polar_stale_) return;
  polar_stale_ = false;
  speed_ = std::hypot(hspeed_, vspeed_);
  if (hspeed_ != 0 || vspeed_ != 0) direction_ = point_direction(0, 0, hspeed_, vspeed_);
}

double Instance::speed() const {
  sync_polar();
  return speed_;
}

double Instance::direction() const {
  sync_polar();
  return direction_;
}

void Instance::sync_cartesian() {
  hspeed_ = lengthdir_x(speed_, direction_);
  vspeed_ = lengthdir_y(speed_, direction_);
}

void Instance::set_hspeed(double h) {
  hspeed_ = h;
  polar_stale_ = true;
}
void Instance::set_vspeed(double v) {
  vspeed_ = v;
  polar_stale_ = true;
}
void Instance::set_motion(double h, double v) {
  hspeed_ = h;
  vspeed_ = v;
  polar_stale_ = true;
}
void Instance::set_speed(double s) {
  // Brings direction_ up to date first, or the new components would follow a stale angle.
  sync_polar();
  speed_ = s;
  sync_cartesian();
}
void Instance::set_direction(double deg) {
  sync_polar();
  // fmod keeps the sign: -90 stays -90 here and the next line makes it 270.
  direction_ = std::fmod(deg, 360.0);
  if (direction_ < 0) direction_ += 360.0;
  sync_cartesian();
}

void Instance::set_timer(int k, int frames) {
  if (k < 0 || k >= kTimerCount) return;
  if (frames < 1 || !clock_) {
    if (active) {
      set_due(k, -1);
    } else {
      frozen_left_[k] = -1;
    }
    return;
  }
  std::int64_t due = clock_->frame + frames;
  // Frozen, it keeps the timer phases to wait, so that waking it now would give this due frame.
  if (active) {
    set_due(k, due);
  } else {
    // With frame 10, timers_done 9 and frames 3, due is 13 and 4 phases are left; waking at once
    // gives 9 + 4 = 13.
    frozen_left_[k] = due - clock_->timers_done;
  }
}

void Instance::set_due(int k, std::int64_t due) {
  due_[k] = due;
  const auto bit = static_cast<std::uint16_t>(1u << k);
  armed_ = due >= 0 ? (armed_ | bit) : (armed_ & ~bit);
}

std::int64_t Instance::due_on_waking(int k) const {
  std::int64_t left = frozen_left_[k];
  // A timer whose timer phase passed while it was frozen fires in the next one.
  return left >= 0 ? clock_->timers_done + std::max<std::int64_t>(left, 1) : -1;
}

int Instance::timer(int k) const {
  if (k < 0 || k >= kTimerCount || !clock_) return -1;
  std::int64_t due = active ? due_[k] : due_on_waking(k);
  return due < 0 ? -1 : static_cast<int>(due - clock_->frame);
}

void Instance::freeze(std::uint64_t phase) {
  for (int k = 0; k < kTimerCount; ++k) {
    frozen_left_[k] = due_[k] >= 0 ? std::max<std::int64_t>(due_[k] - clock_->timers_done, 0) : -1;
  }
  active = false;
  frozen_in_phase_ = phase;
}

// Meant for a frozen instance: frozen_left_ is not kept up to date while it is active, so running
// timers would be overwritten.
void Instance::wake() {
  for (int k = 0; k < kTimerCount; ++k) set_due(k, due_on_waking(k));
  active = true;
}

}  // namespace qv
