// A world for engine tests: a small registry, fixture sprites, rooms and headless services.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/object_registry.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/room.h"
#include "engine/sprite_table.h"
#include "engine/var_visitor.h"
#include "engine/world.h"

namespace qv::test {

// A behaviour whose events are lambdas, so a test states only what it needs.
// Every event it receives is appended to `log` as "<id>:<event>".
struct Hooks {
  std::function<void(Instance&)> create, destroy, clean_up, begin_step, step, end_step, draw,
      outside, animation_end, room_start, room_end, game_start, game_end;
  std::function<void(Instance&, int)> timer;
  std::function<void(Instance&, Instance&, TypeId)> collision;
  std::function<void(Instance&, const Touch&)> press_anywhere;
};

class HookBehaviour : public Behaviour {
 public:
  HookBehaviour(const Hooks* hooks, std::vector<std::string>* log) : hooks_(hooks), log_(log) {}
  void on_create() override { fire("create", hooks_->create); }
  void on_destroy() override { fire("destroy", hooks_->destroy); }
  void on_clean_up() override { fire("clean_up", hooks_->clean_up); }
  void on_begin_step() override { fire("begin_step", hooks_->begin_step); }
  void on_step() override { fire("step", hooks_->step); }
  void on_end_step() override { fire("end_step", hooks_->end_step); }
  void on_draw() override { fire("draw", hooks_->draw); }
  void on_outside_room() override { fire("outside", hooks_->outside); }
  void on_animation_end() override { fire("animation_end", hooks_->animation_end); }
  void on_room_start() override { fire("room_start", hooks_->room_start); }
  void on_room_end() override { fire("room_end", hooks_->room_end); }
  void on_game_start() override { fire("game_start", hooks_->game_start); }
  void on_game_end() override { fire("game_end", hooks_->game_end); }
  void on_timer(int k) override {
    note("timer" + std::to_string(k));
    if (hooks_->timer) hooks_->timer(self(), k);
  }
  void on_collision(Instance& other, TypeId with) override {
    note("collision" + std::to_string(other.id.value));
    if (hooks_->collision) hooks_->collision(self(), other, with);
  }
  void on_press_anywhere(const Touch& t) override {
    note("press_anywhere" + std::to_string(t.id));
    if (hooks_->press_anywhere) hooks_->press_anywhere(self(), t);
  }
  void visit_vars(VarVisitor& v) override {
    for (auto& [name, value] : vars) v(name, value);
  }
  std::map<std::string, double> vars{{"speed_bonus", 0}};

 private:
  void note(const std::string& what) {
    if (log_) log_->push_back(std::to_string(self().id.value) + ":" + what);
  }
  void fire(const char* what, const std::function<void(Instance&)>& fn) {
    note(what);
    if (fn) fn(self());
  }
  const Hooks* hooks_;
  std::vector<std::string>* log_;
};

// Fixture sprites (number: size, origin, box):
//   1 "s_body"  24x48, origin (12, 48) at the feet, box [0,24)x[0,48)
//   2 "s_floor" 64x16, origin (0, 0), box the whole picture
//   3 "s_anim"  4 frames 8x8
//   4 "s_rod"   100x4, origin (0, 2), box the whole picture: a long thin mask
class HeadlessWorld {
 public:
  HeadlessWorld();
  // Adds a type whose behaviour runs `hooks` (kept alive by the fixture).
  TypeId add_type(const std::string& name, TypeId parent = kNone, SpriteId sprite = kNone,
                  std::vector<TypeId> collides_with = {}, bool solid = false,
                  bool persistent = false);
  Hooks& hooks(TypeId type) { return hooks_[type]; }
  RoomId add_room(RoomDef room) { return rooms.add(std::move(room)); }
  // Creates the world (after types and rooms are added) and enters the first room.
  World& start();
  void run(int frames);
  World& world() { return *world_; }

  SpriteTable sprites;
  ObjectRegistry types;
  RoomOrder rooms;
  RecordingRenderer renderer;
  RecordingAudio audio;
  Random random{std::make_unique<SeededSource>(7)};
  Random cosmetic{std::make_unique<SeededSource>(8)};
  std::vector<std::string> log;

 private:
  std::map<TypeId, Hooks> hooks_;
  std::unique_ptr<World> world_;
  TypeId next_type_ = 0;
};

}  // namespace qv::test
