#include "engine/world.h"

#include <algorithm>
#include <cmath>

#include "engine/assert.h"
#include "engine/async_event.h"
#include "engine/behaviour.h"
#include "engine/log.h"

namespace qv {

void Behaviour::on_draw() {
  world().draw_self(self());
}

World::World(const ObjectRegistry& types, const RoomOrder& rooms, const SpriteTable& sprites,
             WorldServices services)
    : types_(types), rooms_(rooms), sprites_(sprites), services_(services) {}

World::~World() {
  // Instances may still be alive when a test drops its world; free them without events.
  instances_.clear();
}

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

Random& World::cosmetic() {
  if (services_.cosmetic) return *services_.cosmetic;
  if (!fallback_cosmetic_) fallback_cosmetic_ = std::make_unique<Random>();
  return *fallback_cosmetic_;
}

void World::add_async_source(AsyncSource* source) {
  async_sources_.push_back(source);
}
void World::remove_async_source(AsyncSource* source) {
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
  inst->x = inst->xprevious = inst->xstart = x;
  inst->y = inst->yprevious = inst->ystart = y;
  inst->sprite_index = row->sprite;
  inst->mask_index = row->mask;
  inst->solid = row->solid;
  inst->visible = row->visible;
  inst->depth = row->depth;
  if (const SpriteInfo* s = sprites_.find(row->sprite)) inst->image_speed = s->speed;
  inst->clock_ = &frame_;
  inst->behaviour_ = row->make ? row->make() : std::make_unique<Behaviour>();
  inst->behaviour_->self_ = inst.get();
  inst->behaviour_->world_ = this;
  Instance* raw = inst.get();
  instances_.push_back(std::move(inst));
  raw->behaviour_->on_create();
  return raw;
}

void World::destroy(Instance& inst) {
  if (!inst.alive) return;
  inst.alive = false;
  inst.behaviour_->on_destroy();
}

Instance* World::find(InstanceId id) {
  if (!id) return nullptr;
  // Ids grow with creation order, so the vector is sorted by id.
  auto it =
      std::lower_bound(instances_.begin(), instances_.end(), id,
                       [](const std::unique_ptr<Instance>& i, InstanceId v) { return i->id < v; });
  if (it == instances_.end() || (*it)->id != id) return nullptr;
  Instance* inst = it->get();
  return inst->alive && inst->active ? inst : nullptr;
}

bool World::matches(const Instance& inst, TypeId type) const {
  return inst.alive && inst.active && types_.is_a(inst.type, type);
}

bool World::exists(TypeId type) const {
  return std::any_of(instances_.begin(), instances_.end(),
                     [&](const std::unique_ptr<Instance>& i) { return matches(*i, type); });
}

int World::count(TypeId type) const {
  return static_cast<int>(
      std::count_if(instances_.begin(), instances_.end(),
                    [&](const std::unique_ptr<Instance>& i) { return matches(*i, type); }));
}

Instance* World::first(TypeId type) {
  for (auto& i : instances_) {
    if (matches(*i, type)) return i.get();
  }
  return nullptr;
}

std::vector<Instance*> World::all_of(TypeId type) {
  std::vector<Instance*> out;
  for (auto& i : instances_) {
    if (matches(*i, type)) out.push_back(i.get());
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

void World::for_each_alive(const std::function<void(Instance&, Behaviour&)>& fn) {
  for (Instance* i : snapshot()) {
    if (i->alive && i->active) fn(*i, *i->behaviour_);
  }
}

void World::sweep() {
  std::erase_if(instances_, [](const std::unique_ptr<Instance>& i) { return !i->alive; });
}

// ---------------------------------------------------------------- deactivation

void World::deactivate_all() {
  for (auto& i : instances_) {
    if (!i->alive || !i->active) continue;
    for (int k = 0; k < Instance::kTimerCount; ++k) {
      i->frozen_left_[k] = i->due_[k] >= 0 ? i->due_[k] - frame_ : -1;
    }
    i->active = false;
  }
}

void World::activate_all() {
  for (auto& i : instances_) {
    if (!i->alive || i->active) continue;
    i->active = true;
    for (int k = 0; k < Instance::kTimerCount; ++k) {
      // A timer that was due in the frame of the freeze fires at the next chance.
      std::int64_t left = i->frozen_left_[k];
      i->due_[k] = left >= 0 ? frame_ + std::max<std::int64_t>(left, 1) : -1;
    }
  }
}

// ---------------------------------------------------------------- frame

void World::start() {
  QV_ASSERT(rooms_.size() > 0, "the room order is empty");
  in_frame_ = true;
  enter_room(0, true);
  in_frame_ = false;
  run_pending();
  sweep();
}

void World::step_frame() {
  if (room_ == kNone) return;
  ++frame_;
  in_frame_ = true;
  audio().update();
  for (AsyncSource* s : std::vector<AsyncSource*>(async_sources_)) s->poll(*this);
  input_.sample();
  for (auto& i : instances_) {
    if (!i->alive || !i->active) continue;
    i->xprevious = i->x;
    i->yprevious = i->y;
  }
  for_each_alive([](Instance&, Behaviour& b) { b.on_begin_step(); });
  phase_timers();
  phase_touches();
  for_each_alive([](Instance&, Behaviour& b) { b.on_step(); });
  phase_motion();
  phase_collisions();
  for_each_alive([](Instance&, Behaviour& b) { b.on_end_step(); });
  phase_animation();
  phase_draw();
  run_pending();
  in_frame_ = false;
  sweep();
}

void World::phase_timers() {
  for (Instance* i : snapshot()) {
    for (int k = 0; k < Instance::kTimerCount; ++k) {
      if (!i->alive || !i->active) break;
      if (i->due_[k] != frame_) continue;
      i->due_[k] = -1;  // idle before the handler, so re-arming in it holds
      i->behaviour_->on_timer(k);
    }
  }
}

void World::phase_touches() {
  // One phase for every touch of the frame: an instance created by a handler waits for the
  // next phase.
  const std::vector<Instance*> taking_part = snapshot();
  auto deliver = [&](const std::vector<Touch>& touches, bool press) {
    for (const Touch& t : touches) {
      double rx, ry;
      display_to_room(t.x, t.y, rx, ry);
      for (Instance* i : taking_part) {
        if (!i->alive || !i->active) continue;
        Behaviour& b = *i->behaviour_;
        if (shape_of(*i).contains(rx, ry)) {
          press ? b.on_press(t) : b.on_release(t);
        }
        if (!i->alive || !i->active) continue;
        press ? b.on_press_anywhere(t) : b.on_release_anywhere(t);
      }
    }
  };
  deliver(input_.touches_pressed(), true);
  deliver(input_.touches_released(), false);
}

void World::phase_motion() {
  for (Instance* i : snapshot()) {
    if (i->friction != 0 && i->speed() != 0) {
      double s = i->speed() > 0 ? std::max(0.0, i->speed() - i->friction)
                                : std::min(0.0, i->speed() + i->friction);
      i->set_speed(s);
    }
    if (i->gravity != 0) {
      i->set_motion(i->hspeed_ + lengthdir_x(i->gravity, i->gravity_direction),
                    i->vspeed_ + lengthdir_y(i->gravity, i->gravity_direction));
    }
    i->x += i->hspeed_;
    i->y += i->vspeed_;
  }
  for (Instance* i : snapshot()) {
    if (!i->alive || !i->active) continue;
    Shape s = shape_of(*i);
    bool outside;
    if (s.empty()) {
      outside = i->x < 0 || i->x >= room_w_ || i->y < 0 || i->y >= room_h_;
    } else {
      const Box& b = s.bounds;
      outside = b.right <= 0 || b.left >= room_w_ || b.bottom <= 0 || b.top >= room_h_;
    }
    // The event fires when the instance leaves the room, not every frame it stays out.
    if (outside && !i->was_outside_) i->behaviour_->on_outside_room();
    i->was_outside_ = outside;
  }
}

void World::phase_animation() {
  for (Instance* i : snapshot()) {
    const SpriteInfo* s = sprites_.find(i->sprite_index);
    if (!s) continue;
    double frames = s->frames;
    i->image_index += i->image_speed;
    bool ended = false;
    if (i->image_index >= frames) {
      i->image_index = std::fmod(i->image_index, frames);
      ended = true;
    } else if (i->image_index < 0) {
      i->image_index = std::fmod(i->image_index, frames) + frames;
      if (i->image_index >= frames) i->image_index = 0;
      ended = true;
    }
    if (ended && i->alive && i->active) i->behaviour_->on_animation_end();
  }
}

void World::phase_draw() {
  Renderer* r = services_.renderer;
  if (!r) return;
  r->begin_frame(view_, display_w_, display_h_, room_ == kNone ? kBlack : room_def().colour);
  if (const SpriteInfo* bg = sprites_.find(background_.sprite)) {
    double w = std::max(1, bg->width);
    double start = background_.x;
    if (background_.tiled) {
      start = background_.x - std::ceil((background_.x - view_.x) / w) * w;
      for (double x = start; x < view_.x + view_.w; x += w)
        r->sprite(bg->number, 0, x + bg->xorigin, background_.y + bg->yorigin);
    } else {
      r->sprite(bg->number, 0, background_.x + bg->xorigin, background_.y + bg->yorigin);
    }
  }
  std::vector<Instance*> order;
  for (Instance* i : snapshot()) {
    if (i->visible) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
  for (Instance* i : order) {
    if (i->alive && i->active) i->behaviour_->on_draw();
  }
  for (Instance* i : order) {
    if (i->alive && i->active) i->behaviour_->on_draw_end();
  }
  r->begin_screen_space();
  for (Instance* i : order) {
    if (i->alive && i->active) i->behaviour_->on_draw_screen();
  }
  r->end_frame();
}

void World::draw_self(const Instance& inst) {
  if (!services_.renderer || !sprites_.find(inst.sprite_index)) return;
  services_.renderer->sprite(inst.sprite_index, std::floor(inst.image_index), inst.x, inst.y,
                             inst.image_xscale, inst.image_yscale, inst.image_angle,
                             inst.image_blend, inst.image_alpha);
}

void World::display_to_room(double dx, double dy, double& rx, double& ry) const {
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
    for_each_alive([&](Instance&, Behaviour& b) { b.on_async(event); });
  }
}

void World::set_async_owner(AsyncKind kind, AsyncOwner* owner) {
  const auto k = static_cast<std::size_t>(kind);
  if (k < std::size(async_owners_)) async_owners_[k] = owner;
}

void World::end_game() {
  for_each_alive([](Instance&, Behaviour& b) { b.on_game_end(); });
  for (auto& i : instances_) {
    if (!i->alive) continue;
    i->alive = false;
    i->behaviour_->on_clean_up();
  }
  sweep();
}

}  // namespace qv
