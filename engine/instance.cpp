#include "engine/instance.h"

#include <cmath>

#include "engine/behaviour.h"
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
  sync_polar();
  speed_ = s;
  sync_cartesian();
}
void Instance::set_direction(double deg) {
  sync_polar();
  direction_ = std::fmod(deg, 360.0);
  if (direction_ < 0) direction_ += 360.0;
  sync_cartesian();
}

void Instance::set_timer(int k, int frames) {
  if (k < 0 || k >= kTimerCount) return;
  if (!active) {
    frozen_left_[k] = frames >= 1 ? frames : -1;
    return;
  }
  due_[k] = (frames >= 1 && clock_) ? *clock_ + frames : -1;
}

int Instance::timer(int k) const {
  if (k < 0 || k >= kTimerCount) return -1;
  if (!active) return static_cast<int>(frozen_left_[k]);
  if (due_[k] < 0 || !clock_) return -1;
  return static_cast<int>(due_[k] - *clock_);
}

}  // namespace qv
