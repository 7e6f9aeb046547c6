// The one interface of an object type's code: a no-op virtual per event.
#pragma once

#include "engine/instance.h"
#include "engine/types.h"

namespace qv {

class World;
class VarVisitor;
struct AsyncEvent;
struct Touch;

// Events in frame order: async, begin step, timers, press/release, step, (motion,
// outside room), collisions, end step, animation end, draw, draw end, screen-space draw.
// A handler may destroy its own instance: the handler finishes, and no later event reaches it.
class Behaviour {
 public:
  virtual ~Behaviour() = default;

  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_clean_up() {}  // leaving the room (or the game) without being destroyed
  virtual void on_begin_step() {}
  virtual void on_timer(int /*k*/) {}
  virtual void on_step() {}
  virtual void on_end_step() {}
  // `other` touches this instance and is of type `with` (one of the row's collision types,
  // or a descendant of it). A solid `other` has already put this instance back at its
  // previous position.
  virtual void on_collision(Instance& /*other*/, TypeId /*with*/) {}
  virtual void on_outside_room() {}
  virtual void on_animation_end() {}
  virtual void on_draw();  // default: the instance's sprite as it stands
  virtual void on_draw_end() {}
  virtual void on_draw_screen() {}          // in display px, after the room is drawn
  virtual void on_press(const Touch&) {}    // a touch went down on this instance's mask
  virtual void on_release(const Touch&) {}  // a touch came up on it
  virtual void on_press_anywhere(const Touch&) {}
  virtual void on_release_anywhere(const Touch&) {}
  virtual void on_room_start() {}
  virtual void on_room_end() {}
  virtual void on_game_start() {}
  virtual void on_game_end() {}
  virtual void on_async(const AsyncEvent&) {}

  // Lists the instance's own variables by name (creation values, the dump, tests).
  virtual void visit_vars(VarVisitor&) {}

  Instance& self() const { return *self_; }
  World& world() const { return *world_; }

 private:
  friend class World;
  Instance* self_ = nullptr;
  World* world_ = nullptr;
};

}  // namespace qv
