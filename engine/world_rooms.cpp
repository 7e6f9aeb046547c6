// Room changes: leaving a room, entering one, restarting the room or the game.
#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/assert.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/object_registry.h"
#include "engine/renderer.h"
#include "engine/room.h"
#include "engine/var_visitor.h"
#include "engine/world.h"

namespace qv {
namespace {

class CreationValueSetter final : public VarVisitor {
 public:
  explicit CreationValueSetter(const CreationValue& v) : value_(v) {}
  void number(std::string_view name, double& value) override {
    if (name != value_.name) return;
    found = true;
    if (auto* d = std::get_if<double>(&value_.value)) value = *d;
  }
  void text(std::string_view name, std::string& value) override {
    if (name != value_.name) return;
    found = true;
    if (auto* s = std::get_if<std::string>(&value_.value)) value = *s;
  }
  bool found = false;

 private:
  const CreationValue& value_;
};

// Creation values may also set an instance's own built-in picture fields.
bool set_builtin(Instance& inst, const CreationValue& v) {
  const double* d = std::get_if<double>(&v.value);
  if (!d) return false;
  if (v.name == "sprite_index")
    inst.sprite_index = static_cast<SpriteId>(*d);
  else if (v.name == "image_index")
    inst.image_index = *d;
  else if (v.name == "image_xscale")
    inst.image_xscale = *d;
  else if (v.name == "image_yscale")
    inst.image_yscale = *d;
  else if (v.name == "image_angle")
    inst.image_angle = *d;
  else if (v.name == "depth")
    inst.depth = *d;
  else
    return false;
  return true;
}

// Whether a behaviour lists a variable of the value's name and kind.
class VariableFinder final : public VarVisitor {
 public:
  explicit VariableFinder(const CreationValue& v) : value_(v) {}
  void number(std::string_view name, double&) override {
    found = found || (name == value_.name && std::holds_alternative<double>(value_.value));
  }
  void text(std::string_view name, std::string&) override {
    found = found || (name == value_.name && std::holds_alternative<std::string>(value_.value));
  }
  bool found = false;

 private:
  const CreationValue& value_;
};

// What a room shows as it begins, as far as its data tells: its background, its listed
// instances' pictures and the ones it names.
std::vector<SpriteId> sprites_of(const RoomDef& def, const ObjectRegistry& types) {
  std::vector<SpriteId> out;
  if (def.background.sprite >= 0) out.push_back(def.background.sprite);
  for (const RoomInstance& ri : def.instances) {
    SpriteId sprite = kNone;
    if (const ObjectType* t = types.find(ri.type)) sprite = t->sprite;
    for (const CreationValue& v : ri.values) {
      if (const double* d = std::get_if<double>(&v.value); d && v.name == "sprite_index") {
        sprite = static_cast<SpriteId>(*d);
      }
    }
    if (sprite >= 0) out.push_back(sprite);
  }
  out.insert(out.end(), def.shows.begin(), def.shows.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

std::vector<std::string> room_problems(const RoomOrder& rooms, const ObjectRegistry& types) {
  std::vector<std::string> out;
  for (RoomId id = 0; static_cast<std::size_t>(id) < rooms.size(); ++id) {
    const RoomDef& def = *rooms.find(id);
    for (const RoomInstance& ri : def.instances) {
      const ObjectType* type = types.find(ri.type);
      if (!type) {
        out.push_back(def.name + ": unknown object type " + std::to_string(ri.type));
        continue;
      }
      const std::unique_ptr<Behaviour> behaviour = type->make ? type->make() : nullptr;
      for (const CreationValue& v : ri.values) {
        Instance scratch;
        if (set_builtin(scratch, v)) continue;
        VariableFinder finder(v);
        if (behaviour) behaviour->visit_vars(finder);
        if (!finder.found)
          out.push_back(def.name + ": " + type->name + " has no variable " + v.name);
      }
    }
  }
  return out;
}

const RoomDef& World::room_def() const {
  static const RoomDef kNoRoom;
  const RoomDef* r = rooms_.find(room_);
  return r ? *r : kNoRoom;
}

void World::goto_room(RoomId room) {
  if (!rooms_.find(room)) {
    log_warn("engine", "goto_room: no room " + std::to_string(room));
    return;
  }
  pending_ = Pending::Goto;
  pending_room_ = room;
  // The renderer may paint the next room's pictures while this frame ends.
  expect_room(room);
  if (!in_frame_) run_pending();  // outside a frame (tests, tools) it happens at once
}

void World::expect_room(RoomId room) {
  const RoomDef* def = rooms_.find(room);
  if (Renderer* r = renderer(); r && def) r->expect(sprites_of(*def, types_));
}

void World::goto_next_room() {
  RoomId next = rooms_.next(room_);
  if (next == kNone) {
    log_warn("engine", "goto_next_room: the current room is the last");
    return;
  }
  goto_room(next);
}

void World::restart_room() {
  goto_room(room_);
}

void World::restart_game() {
  pending_ = Pending::RestartGame;
  if (!in_frame_) run_pending();
}

void World::run_pending() {
  bool was_deferring = in_frame_;
  in_frame_ = true;  // a room start that asks for another room waits for this one to finish
  // A room whose start asks for another room at once is a loop in the data: stop after a few.
  for (int guard = 0; pending_ != Pending::None && guard < 8; ++guard) {
    Pending p = pending_;
    pending_ = Pending::None;
    if (p == Pending::RestartGame) {
      for_each_in_phase([](Instance& i) { i.behaviour_->on_game_end(); });
      leave_room(true);
      if (on_game_restart) on_game_restart();
      enter_room(0, true);
    } else {
      leave_room(false);
      enter_room(pending_room_, false);
    }
    sweep();
  }
  in_frame_ = was_deferring;
}

void World::leave_room(bool discard_persistent) {
  for_each_in_phase([](Instance& i) { i.behaviour_->on_room_end(); });
  discard_instances(!discard_persistent);
}

void World::discard_instances(bool keep_persistent) {
  // A clean-up handler may create instances (the list grows as it runs): those are cleaned
  // up as well, in rounds, until a round creates none. A handler that always makes another
  // must not keep the room or the game from ending: after a few rounds the rest go without
  // events.
  constexpr int kCleanUpRounds = 8;
  std::size_t from = 0;
  for (int round = 0; from < instances_.size(); ++round) {
    const std::size_t to = instances_.size();
    if (round == kCleanUpRounds) {
      log_warn("engine", "clean-up handlers keep creating instances; the rest go without events");
    }
    for (std::size_t k = from; k < to; ++k) {
      Instance& i = *instances_[k];
      if (!i.alive) continue;
      if (keep_persistent && i.persistent) {
        // A persistent instance frozen by a pause must come back alive in the next room.
        if (!i.active) i.wake();
        continue;
      }
      i.alive = false;
      if (round < kCleanUpRounds) i.behaviour_->on_clean_up();
    }
    from = to;
  }
}

void World::enter_room(RoomId room, bool game_start) {
  const RoomDef* def = rooms_.find(room);
  QV_ASSERT(def, "entering a room that does not exist");
  if (!def) return;
  room_ = room;
  room_w_ = def->width;
  room_h_ = def->height;
  view_ = View{def->view.x, def->view.y, def->view.w, def->view.h, 0};
  background_ = def->background;
  for (const RoomInstance& ri : def->instances) {
    Instance* inst = create(ri.type, ri.x, ri.y);
    if (!inst) {
      log_warn("engine", def->name + ": unknown object type " + std::to_string(ri.type));
      continue;
    }
    for (const CreationValue& v : ri.values) {
      if (set_builtin(*inst, v)) continue;
      CreationValueSetter setter(v);
      if (inst->alive) inst->behaviour()->visit_vars(setter);
      if (!setter.found) {
        log_warn("engine", def->name + ": " + std::string(types_.name_of(ri.type)) +
                               " has no variable " + v.name);
      }
    }
  }
  if (game_start) for_each_in_phase([](Instance& i) { i.behaviour_->on_game_start(); });
  for_each_in_phase([](Instance& i) { i.behaviour_->on_room_start(); });
  // What the room's start made (the fighters, say) is drawn in its first frame.
  if (Renderer* r = renderer()) {
    std::vector<SpriteId> shown;
    for (const auto& inst : instances_) {
      if (inst->alive && inst->sprite_index >= 0) shown.push_back(inst->sprite_index);
    }
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    r->expect(shown);
  }
}

}  // namespace qv
