// Runtime state of one instance: identity, position, motion, picture, mask and timers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/types.h"

namespace qv {

class Behaviour;

// The world's frame count as instances see it. timers_done is the last frame whose timer
// phase has begun: a frozen timer counts the timer phases it still has to wait for.
struct FrameClock {
  std::int64_t frame = 0;
  std::int64_t timers_done = 0;
};

struct Instance {
  static constexpr int kTimerCount = 12;

  InstanceId id;
  TypeId type = kNone;
  bool alive = true;        // false from destroy() on: no event, no query
  bool active = true;       // false while deactivated
  bool persistent = false;  // survives room changes

  // Position, room px, y down. previous = at the start of this frame; start = at creation.
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;
  double xstart = 0, ystart = 0;

  // Motion in px/frame; speed and direction (degrees ccw) are kept consistent both ways.
  double hspeed() const { return hspeed_; }
  double vspeed() const { return vspeed_; }
  double speed() const;
  double direction() const;
  void set_hspeed(double h);
  void set_vspeed(double v);
  void set_speed(double s);  // keeps the direction, also through speed 0
  void set_direction(double deg);
  void set_motion(double h, double v);

  double gravity = 0;              // px/frame², added every frame
  double gravity_direction = 270;  // degrees ccw; 270 = down
  double friction = 0;             // px/frame² taken off the speed every frame

  // Picture.
  SpriteId sprite_index = kNone;  // kNone or -1: no sprite
  double image_index = 0;         // frame, fractional while animating
  double image_speed = 1;         // frames per game frame; 0 = still
  double image_xscale = 1;        // -1 mirrors: the facing
  double image_yscale = 1;
  double image_angle = 0;  // degrees ccw, about the origin
  Colour image_blend = kWhite;
  double image_alpha = 1;  // above 1 draws opaque
  double depth = 0;        // higher depths are drawn first (further back)
  bool visible = true;
  bool solid = false;
  SpriteId mask_index = -1;  // -1: the sprite's own mask

  // Timers: frames left until timer k fires, -1 when idle. Armed with n >= 1 in frame f it
  // fires in frame f + n; n <= 0 leaves it idle.
  void set_timer(int k, int frames);
  int timer(int k) const;

  Behaviour* behaviour() const { return behaviour_.get(); }

 private:
  friend class World;
  void sync_polar() const;
  void sync_cartesian();
  void freeze(std::uint64_t phase);  // deactivates; its timers stop
  void wake();                       // reactivates; its timers go on
  std::int64_t due_on_waking(int k) const;
  void set_due(int k, std::int64_t due);  // keeps armed_ in step

  double hspeed_ = 0, vspeed_ = 0;
  // Speed and direction follow the components lazily; direction keeps its last value at speed 0.
  mutable double speed_ = 0, direction_ = 0;
  mutable bool polar_stale_ = false;
  std::array<std::int64_t, kTimerCount> due_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::uint16_t armed_ = 0;  // bit k: timer k has a due frame, so the timer phase skips idle ones
  // While deactivated: timer phases left to wait, -1 idle.
  std::array<std::int64_t, kTimerCount> frozen_left_{};
  const FrameClock* clock_ = nullptr;
  std::unique_ptr<Behaviour> behaviour_;
  std::uint64_t order_ = 0;  // creation order
  bool was_outside_ = false;
  std::uint64_t frozen_in_phase_ = 0;  // the phase it was last frozen in
};

}  // namespace qv
