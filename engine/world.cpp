/*
 * Runs the instances of a game through its frames. create() appends to `instances_` and to the
 * per-type lists, destroy() only marks, and sweep() frees the marked ones once no phase is
 * looping, so raw pointers and indices hold for a whole frame. step_frame() advances the clock,
 * polls the async sources and samples input, then takes the instances through timers, touches,
 * step, motion, collisions, animation and drawing. Handlers may create, destroy or freeze
 * instances during a phase, because its length is fixed at the start and takes_part() is asked
 * before each call. Pending room changes run after drawing.
 */
#include "engine/world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/assert.h"
#include "engine/async_event.h"
#include "engine/behaviour.h"
#include "engine/log.h"

namespace qv {

// The default draw event. A behaviour that overrides it has to call World::draw_self() itself if
// the plain sprite should still appear.
void Behaviour::on_draw() {
  world().draw_self(self());
}

World::World(const ObjectRegistry& types, const RoomOrder& rooms, const SpriteTable& sprites,
             WorldServices services)
    : types_(types), rooms_(rooms), sprites_(sprites), services_(services) {}

World::~World() {
  // Instances may still be alive when a test drops its world; free them without events.
  by_type_.clear();
  instances_.clear();
}

// Makes the fallback on first use, so callers get a usable reference without a service. A service
// set later wins from the next call on, but a reference taken earlier still points at the
// fallback.
Audio& World::audio() {
  if (services_.audio) return *services_.audio;
  if (!fallback_audio_) fallback_audio_ = std::make_unique<RecordingAudio>();
  return *fallback_audio_;
}

Random& World::random() {
  if (services_.random) return *services_.random;
  if (!fallback_random_) fallback_random_ = std::make_unique<Random>();
  return *fallback_random_;
}

// The fallback is a separate generator from the one in random(), so the two streams stay apart
// even when neither service is given.
Random& World::cosmetic() {
  if (services_.cosmetic) return *services_.cosmetic;
  if (!fallback_cosmetic_) fallback_cosmetic_ = std::make_unique<Random>();
  return *fallback_cosmetic_;
}

void World::add_async_source(AsyncSource* source) {
  async_sources_.push_back(source);
}
void World::remove_async_source(AsyncSource* source) {
  // Drops every entry equal to `source`, so one removal also undoes a repeated add.
  std::erase(async_sources_, source);
}

// ---------------------------------------------------------------- instances

Instance* World::create(TypeId type, double x, double y) {
  const ObjectType* row = type == kNone ? nullptr : types_.find(type);
  if (!row) return nullptr;
  auto inst = std::make_unique<Instance>();
  inst->id = InstanceId{next_id_++};
  inst->order_ = next_order_++;
  inst->type = type;
  inst->persistent = row->persistent;
  // The previous position starts at the spawn point, since phase_collisions() may put an instance
  // back there before its first full frame.
  inst->x = inst->xprevious = inst->xstart = x;
  inst->y = inst->yprevious = inst->ystart = y;
  inst->sprite_index = row->sprite;
  inst->mask_index = row->mask;
  inst->solid = row->solid;
  inst->visible = row->visible;
  inst->depth = row->depth;
  if (const SpriteInfo* s = sprites_.find(row->sprite)) inst->image_speed = s->speed;
  inst->clock_ = &clock_;
  inst->behaviour_ = row->make ? row->make() : std::make_unique<Behaviour>();
  // Both links must be set before on_create() runs, as handlers reach their instance and world
  // through them.
  inst->behaviour_->self_ = inst.get();
  inst->behaviour_->world_ = this;
  Instance* raw = inst.get();
  // Lists the instance under every type that ancestors() gives, so a query on a parent type reads
  // a single list. sweep() walks the same ancestors to take it out again.
  for (TypeId t : types_.ancestors(type)) {
    const auto k = static_cast<std::size_t>(t);
    if (k >= by_type_.size()) by_type_.resize(k + 1);
    by_type_[k].push_back(raw);
  }
  // Appended before the create event: an instance created inside that handler has a higher id and
  // must come later, or the binary search in find() would break.
  instances_.push_back(std::move(inst));
  // The handler may destroy its own instance. The pointer returned is then to a dead one, which
  // stays allocated until sweep().
  raw->behaviour_->on_create();
  return raw;
}

void World::destroy(Instance& inst) {
  if (!inst.alive) return;
  // Cleared before the event, so a handler that destroys its own instance again returns at once
  // instead of recursing.
  inst.alive = false;
  inst.behaviour_->on_destroy();
}

Instance* World::find(InstanceId id) {
  if (!id) return nullptr;
  // Ids grow with creation order, so the vector is sorted by id.
  auto it =
      std::lower_bound(instances_.begin(), instances_.end(), id,
                       [](const std::unique_ptr<Instance>& i, InstanceId v) { return i->id < v; });
  // A missing id lands on the next higher one: with ids 3, 5 and 9, looking for 6 stops at 9, and
  // the comparison turns that into nullptr.
  if (it == instances_.end() || (*it)->id != id) return nullptr;
  Instance* inst = it->get();
  return inst->alive && inst->active ? inst : nullptr;
}

bool World::exists(TypeId type) const {
  return oldest(type, [](const Instance&) { return true; }) != nullptr;
}

int World::count(TypeId type) const {
  // The list can still hold destroyed instances awaiting sweep() and frozen ones, so its size is
  // not the answer.
  const auto& list = family_list(type);
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [](const Instance* i) { return live(*i); }));
}

Instance* World::first(TypeId type) {
  return oldest(type, [](const Instance&) { return true; });
}

std::vector<Instance*> World::all_of(TypeId type) {
  std::vector<Instance*> out;
  for (Instance* i : family_list(type)) {
    if (live(*i)) out.push_back(i);
  }
  return out;
}

std::vector<Instance*> World::all_instances() {
  return snapshot();
}

void World::with(TypeId type, const std::function<void(Instance&)>& fn) {
  for (Instance* i : all_of(type)) {
    if (i->alive && i->active) fn(*i);
  }
}

std::vector<Instance*> World::snapshot() {
  std::vector<Instance*> out;
  out.reserve(instances_.size());
  for (auto& i : instances_) {
    if (i->alive && i->active) out.push_back(i.get());
  }
  return out;
}

void World::sweep() {
  std::vector<TypeId> emptied;  // the types that lost an instance, and their ancestors
  for (const auto& i : instances_) {
    if (i->alive) continue;
    for (TypeId t : types_.ancestors(i->type)) {
      if (std::find(emptied.begin(), emptied.end(), t) == emptied.end()) emptied.push_back(t);
    }
  }
  if (emptied.empty()) return;
  // The type lists go first, because their test reads `alive` through raw pointers that the erase
  // on `instances_` leaves dangling.
  for (TypeId t : emptied) {
    std::erase_if(by_type_[static_cast<std::size_t>(t)],
                  [](const Instance* i) { return !i->alive; });
  }
  std::erase_if(instances_, [](const std::unique_ptr<Instance>& i) { return !i->alive; });
}

// ---------------------------------------------------------------- deactivation

void World::deactivate_all() {
  for (auto& i : instances_) {
    // Passing the phase number lets takes_part() keep the instance out for the rest of this phase
    // even if activate_all() wakes it meanwhile.
    if (i->alive && i->active) i->freeze(phase_);
  }
}

void World::activate_all() {
  for (auto& i : instances_) {
    if (i->alive && !i->active) i->wake();
  }
}

// ---------------------------------------------------------------- frame

void World::start() {
  QV_ASSERT(rooms_.size() > 0, "the room order is empty");
  // Set while the first room is entered, so a room change asked for by a create event waits for
  // run_pending() below.
  in_frame_ = true;
  enter_room(0, true);
  in_frame_ = false;
  run_pending();
  sweep();
}

void World::step_frame() {
  if (room_ == kNone) return;
  ++clock_.frame;
  in_frame_ = true;
  audio().update();
  // Walks a copy, so a poll may add or remove sources without invalidating the loop. Such a change
  // counts from the next frame.
  for (AsyncSource* s : std::vector<AsyncSource*>(async_sources_)) s->poll(*this);
  input_.sample();
  // Saved before any step handler moves something, so the put-back from a solid in
  // phase_collisions() undoes the whole frame's movement, not just the motion phase.
  for_each_in_phase([](Instance& i) {
    i.xprevious = i.x;
    i.yprevious = i.y;
  });
  for_each_in_phase([](Instance& i) { i.behaviour_->on_begin_step(); });
  phase_timers();
  phase_touches();
  for_each_in_phase([](Instance& i) { i.behaviour_->on_step(); });
  phase_motion();
  phase_collisions();
  for_each_in_phase([](Instance& i) { i.behaviour_->on_end_step(); });
  phase_animation();
  phase_draw();
  run_pending();
  in_frame_ = false;
  sweep();
}

void World::phase_timers() {
  clock_.timers_done = clock_.frame;
  for_each_in_phase([this](Instance& i) {
    // A handler can only arm a timer for a later frame, so the armed set taken here holds.
    for (unsigned bits = i.armed_; bits != 0 && takes_part(i); bits &= bits - 1) {
      // Takes the lowest set bit first, so timers due together fire in index order: with `armed_`
      // at binary 101, timer 0 goes before timer 2.
      const int k = std::countr_zero(bits);
      if (i.due_[k] != clock_.frame) continue;
      i.set_due(k, -1);  // idle before the handler, so re-arming in it holds
      i.behaviour_->on_timer(k);
    }
  });
}

void World::phase_touches() {
  // One phase for every touch of the frame: an instance created by a handler waits for the
  // next phase.
  const std::size_t n = begin_phase();
  auto deliver = [&](const std::vector<Touch>& touches, bool press) {
    for (const Touch& t : touches) {
      double rx, ry;
      display_to_room(t.x, t.y, rx, ry);
      for (std::size_t k = 0; k < n; ++k) {
        Instance& i = *instances_[k];
        if (!takes_part(i)) continue;
        Behaviour& b = *i.behaviour_;
        if (shape_of(i).contains(rx, ry)) {
          press ? b.on_press(t) : b.on_release(t);
        }
        // Asked again because the press or release handler just called may have destroyed or
        // frozen this instance.
        if (!takes_part(i)) continue;
        press ? b.on_press_anywhere(t) : b.on_release_anywhere(t);
      }
    }
  };
  deliver(input_.touches_pressed(), true);
  deliver(input_.touches_released(), false);
}

void World::phase_motion() {
  // Everything moves first, then the room's edges are checked: one phase.
  const std::size_t n = begin_phase();
  for (std::size_t k = 0; k < n; ++k) {
    Instance& i = *instances_[k];
    if (!takes_part(i)) continue;
    // Friction pulls the speed towards 0 and never past it: 0.3 with friction 0.5 becomes 0, and
    // -2 becomes -1.5. Gravity is added afterwards, so friction does not eat into this frame's
    // pull.
    if (i.friction != 0 && i.speed() != 0) {
      double s = i.speed() > 0 ? std::max(0.0, i.speed() - i.friction)
                               : std::min(0.0, i.speed() + i.friction);
      i.set_speed(s);
    }
    if (i.gravity != 0) {
      i.set_motion(i.hspeed_ + lengthdir_x(i.gravity, i.gravity_direction),
                   i.vspeed_ + lengthdir_y(i.gravity, i.gravity_direction));
    }
    i.x += i.hspeed_;
    i.y += i.vspeed_;
  }
  for (std::size_t k = 0; k < n; ++k) {
    Instance& i = *instances_[k];
    if (!takes_part(i)) continue;
    Shape s = shape_of(i);
    bool outside;
    if (s.empty()) {
      outside = i.x < 0 || i.x >= room_w_ || i.y < 0 || i.y >= room_h_;
    } else {
      const Box& b = s.bounds;
      outside = b.right <= 0 || b.left >= room_w_ || b.bottom <= 0 || b.top >= room_h_;
    }
    // The event fires when the instance leaves the room, not every frame it stays out.
    if (outside && !i.was_outside_) i.behaviour_->on_outside_room();
    // Coming back inside clears the flag, so the next exit raises the event again.
    i.was_outside_ = outside;
  }
}

void World::phase_animation() {
  for_each_in_phase([this](Instance& i) {
    const SpriteInfo* s = sprites_.find(i.sprite_index);
    if (!s) return;
    double frames = s->frames;
    i.image_index += i.image_speed;
    bool ended = false;
    if (i.image_index >= frames) {
      // Keeps the overshoot so that the pace stays even: with 4 frames, 3.75 + 0.5 = 4.25 wraps to
      // 0.25.
      i.image_index = std::fmod(i.image_index, frames);
      ended = true;
    } else if (i.image_index < 0) {
      i.image_index = std::fmod(i.image_index, frames) + frames;
      // A negative exact multiple gives `frames` itself, for example -4 with 4 frames becomes 4,
      // which is one past the last frame.
      if (i.image_index >= frames) i.image_index = 0;
      ended = true;
    }
    // Raised once per frame of the game, however many loops the index skipped, and after wrapping,
    // so the handler sees a valid index.
    if (ended) i.behaviour_->on_animation_end();
  });
}

void World::phase_draw() {
  Renderer* r = services_.renderer;
  // Without a renderer the draw events do not run at all, so game state must not depend on them.
  if (!r) return;
  r->begin_frame(view_, display_w_, display_h_, room_ == kNone ? kBlack : room_def().colour);
  if (const SpriteInfo* bg = sprites_.find(background_.sprite)) {
    // A width of 0 would divide by zero below and leave the tiling loop without a step.
    double w = std::max(1, bg->width);
    double start = background_.x;
    if (background_.tiled) {
      // Shifts by whole tiles to the last tile edge at or before the view's left: with x 0, width
      // 100 and the view at 250, ceil(-2.5) is -2, so tiling starts at 200.
      start = background_.x - std::ceil((background_.x - view_.x) / w) * w;
      for (double x = start; x < view_.x + view_.w; x += w)
        r->sprite(bg->number, 0, x + bg->xorigin, background_.y + bg->yorigin);
    } else {
      r->sprite(bg->number, 0, background_.x + bg->xorigin, background_.y + bg->yorigin);
    }
  }
  // Draw, draw end and screen-space draw are phases of their own, each by depth; an instance
  // created while drawing joins the next of them.
  std::vector<Instance*> order;
  std::size_t ordered = SIZE_MAX;  // how many instances the order was made from
  auto draw_phase = [&](void (Behaviour::*event)()) {
    const std::size_t n = begin_phase();
    // The order is reused while no instance has been added. A draw handler's change to `depth` or
    // `visible` therefore reaches a later draw phase only if something was created in between.
    if (n != ordered) {
      order.clear();
      for (std::size_t k = 0; k < n; ++k) {
        if (takes_part(*instances_[k]) && instances_[k]->visible)
          order.push_back(instances_[k].get());
      }
      // Greater depth is drawn first and ends up underneath. The stable sort keeps creation order
      // among equals.
      std::stable_sort(order.begin(), order.end(),
                       [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
      ordered = n;
    }
    for (Instance* i : order) {
      if (takes_part(*i)) (i->behaviour_.get()->*event)();
    }
  };
  draw_phase(&Behaviour::on_draw);
  draw_phase(&Behaviour::on_draw_end);
  r->begin_screen_space();
  draw_phase(&Behaviour::on_draw_screen);
  r->end_frame();
}

void World::draw_self(const Instance& inst) {
  if (!services_.renderer || !sprites_.find(inst.sprite_index)) return;
  // The index is fractional while animating; 2.7 still shows frame 2.
  services_.renderer->sprite(inst.sprite_index, std::floor(inst.image_index), inst.x, inst.y,
                             inst.image_xscale, inst.image_yscale, inst.image_angle,
                             inst.image_blend, inst.image_alpha);
}

void World::display_to_room(double dx, double dy, double& rx, double& ry) const {
  // A view 2560 wide at x 100 on a 1280 px display has scale 2, so display x 300 is room x 700. A
  // display size of 0 falls back to scale 1.
  double sx = display_w_ > 0 ? view_.w / display_w_ : 1;
  double sy = display_h_ > 0 ? view_.h / display_h_ : 1;
  rx = view_.x + dx * sx;
  ry = view_.y + dy * sy;
}

void World::dispatch_async(const AsyncEvent& event) {
  const auto kind = static_cast<std::size_t>(event.kind);
  if (kind < std::size(async_owners_) && async_owners_[kind]) {
    async_owners_[kind]->on_async(event);
  } else if (event.kind == AsyncKind::Network) {
    log_warn_limited("engine", "unowned network", "a network event without an owner: dropped");
  } else {
    // The broadcast is a phase of its own, so an instance created by one of these handlers does
    // not get the event.
    for_each_in_phase([&](Instance& i) { i.behaviour_->on_async(event); });
  }
}

void World::set_async_owner(AsyncKind kind, AsyncOwner* owner) {
  const auto k = static_cast<std::size_t>(kind);
  if (k < std::size(async_owners_)) async_owners_[k] = owner;
}

void World::end_game() {
  for_each_in_phase([](Instance& i) { i.behaviour_->on_game_end(); });
  // Runs after every game end handler, so those can still query the other instances. Passing false
  // discards the persistent ones too.
  discard_instances(false);
  sweep();
}

}  // namespace qv
