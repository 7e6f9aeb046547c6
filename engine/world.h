// The running game: instances, the frame loop, rooms, queries and the platform services.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/instance.h"
#include "engine/object_registry.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/room.h"
#include "engine/sprite_table.h"

namespace qv {

struct AsyncEvent;
class AsyncSource;
class AsyncOwner;
enum class AsyncKind : int;

// The services a world draws on. The world owns none of them.
struct WorldServices {
  Renderer* renderer = nullptr;  // nullptr: nothing is drawn
  Audio* audio = nullptr;
  Random* random = nullptr;    // gameplay stream
  Random* cosmetic = nullptr;  // effects only, so cosmetic draws never shift gameplay
};

class World {
 public:
  World(const ObjectRegistry& types, const RoomOrder& rooms, const SpriteTable& sprites,
        WorldServices services);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- services
  const ObjectRegistry& types() const { return types_; }
  const RoomOrder& rooms() const { return rooms_; }
  const SpriteTable& sprites() const { return sprites_; }
  InputState& input() { return input_; }
  Renderer* renderer() { return services_.renderer; }
  // For a renderer or audio that needs the game's manifests, made after the game.
  void set_renderer(Renderer* renderer) { services_.renderer = renderer; }
  void set_audio(Audio* audio) { services_.audio = audio; }
  Audio& audio();
  Random& random();
  Random& cosmetic();
  void add_async_source(AsyncSource* source);
  void remove_async_source(AsyncSource* source);
  // Display size in px (the phone's screen); the view is stretched over all of it.
  void set_display(int w, int h) { display_w_ = w, display_h_ = h; }
  int display_w() const { return display_w_; }
  int display_h() const { return display_h_; }

  // The game that runs in this world, for its behaviours; the engine never looks inside.
  void set_context(void* game) { context_ = game; }
  void* context() const { return context_; }

  // Called when the game restarts, after every instance is gone: resets the game's globals.
  std::function<void()> on_game_restart;

  // --- lifecycle
  // Enters the first room of the order and raises the game start event.
  void start();
  // Runs one frame (see behaviour.h for the order).
  void step_frame();
  std::int64_t frame() const { return clock_.frame; }
  // Ends the game: the game end event, then every instance is cleaned up.
  void end_game();

  // --- instances
  // Creates an instance and runs its create event at once. nullptr (and nothing happens)
  // for an unknown type or kNone.
  Instance* create(TypeId type, double x, double y);
  // Runs the destroy event once; from then on no event and no query reaches the instance.
  void destroy(Instance& inst);
  Instance* find(InstanceId id);  // nullptr once destroyed or deactivated
  // Instances made so far: a query that found nothing finds nothing new until this grows
  // (or something is activated again).
  std::uint64_t created_count() const { return next_id_ - 1; }
  bool exists(TypeId type) const;
  int count(TypeId type) const;
  Instance* first(TypeId type);                // oldest live instance of the type or a descendant
  std::vector<Instance*> all_of(TypeId type);  // in creation order, snapshot
  std::vector<Instance*> all_instances();      // every live active instance, snapshot
  // Runs fn over a snapshot of the type's live instances; ones destroyed meanwhile are skipped.
  void with(TypeId type, const std::function<void(Instance&)>& fn);
  template <typename B>
  B* behaviour_of(Instance* inst) {
    return inst ? dynamic_cast<B*>(inst->behaviour()) : nullptr;
  }
  template <typename B>
  B* first_behaviour(TypeId type) {
    return behaviour_of<B>(first(type));
  }

  // --- geometry (room px, y down)
  Shape shape_of(const Instance& inst) const { return shape_at(inst, inst.x, inst.y); }
  Shape shape_at(const Instance& inst, double x, double y) const;
  // Free of every solid instance other than `inst`, were `inst` at (x, y).
  bool place_free(const Instance& inst, double x, double y);
  bool place_meeting(const Instance& inst, double x, double y, TypeId type);
  Instance* instance_place(const Instance& inst, double x, double y, TypeId type);
  // Moves in 1-px steps along `direction` until the next step would touch a solid, at most
  // `max_distance` px (<= 0: 1000 px; never more than the room's diagonal). Returns the
  // distance moved.
  double move_contact_solid(Instance& inst, double direction, double max_distance);
  // The instance of `type` whose mask contains the point, the oldest first; nullptr if none.
  Instance* instance_position(double x, double y, TypeId type);
  // Nearest by origin; nullptr if none. `exclude` is skipped.
  Instance* nearest(TypeId type, double x, double y, const Instance* exclude = nullptr);
  // Gap between bounding boxes to the nearest instance of `type` (0 on overlap); 1e6 if none.
  double distance_to_object(const Instance& inst, TypeId type);
  double distance_between(const Instance& a, const Instance& b) const;

  // --- deactivation: frozen instances get no event, no query sees them, timers stop.
  void deactivate_all();
  void activate_all();

  // --- rooms; every change takes effect at the end of the current frame.
  RoomId room() const { return room_; }
  const RoomDef& room_def() const;
  double room_width() const { return room_w_; }
  double room_height() const { return room_h_; }
  void goto_room(RoomId room);
  // Tells the renderer that the room's pictures will be drawn soon (goto_room() does), so
  // that it may paint them ahead.
  void expect_room(RoomId room);
  void goto_next_room();
  void restart_room();
  void restart_game();
  View& view() { return view_; }
  RoomBackground& background() { return background_; }

  // --- drawing helpers for behaviours
  void draw_self(const Instance& inst);
  // Room point under a display point, through the view.
  void display_to_room(double dx, double dy, double& rx, double& ry) const;

  // --- async delivery. An event goes to its kind's owner when one is set. Without one,
  // network events are dropped with a log line (raw bytes are never broadcast), and prompt
  // results and social events go to on_async of every live instance.
  void dispatch_async(const AsyncEvent& event);
  // `owner` (nullptr: none) takes every event of `kind` from now on; it must outlive its use.
  void set_async_owner(AsyncKind kind, AsyncOwner* owner);

 private:
  enum class Pending { None, Goto, RestartGame };
  void enter_room(RoomId room, bool game_start);
  void leave_room(bool discard_persistent);
  // Cleans up every instance (but the persistent ones if kept), also those made meanwhile.
  void discard_instances(bool keep_persistent);
  void run_pending();
  void sweep();
  std::vector<Instance*> snapshot();

  // Every phase of a frame runs over the instances that exist when it begins, in creation
  // order, and calls an instance only while it takes part: alive, active, and not frozen
  // earlier in this same phase. Instances are only appended during a frame, so the ones of a
  // phase are the first `begin_phase()` of the list, even after handlers created more.
  std::size_t begin_phase() {
    ++phase_;
    return instances_.size();
  }
  bool takes_part(const Instance& inst) const {
    return inst.alive && inst.active && inst.frozen_in_phase_ != phase_;
  }
  // One phase: fn(inst) for each instance while it takes part.
  template <typename Fn>
  void for_each_in_phase(Fn&& fn) {
    const std::size_t n = begin_phase();
    for (std::size_t k = 0; k < n; ++k) {
      Instance& inst = *instances_[k];
      if (takes_part(inst)) fn(inst);
    }
  }
  void phase_timers();
  void phase_touches();
  void phase_motion();
  void phase_collisions();
  void phase_animation();
  void phase_draw();
  static bool live(const Instance& inst) { return inst.alive && inst.active; }
  // The instances of `type` or a descendant, live or not yet swept, in creation order: a
  // query by type walks only its own list.
  const std::vector<Instance*>& family_list(TypeId type) const {
    static const std::vector<Instance*> kNoList;
    const auto k = static_cast<std::size_t>(type);
    return type >= 0 && k < by_type_.size() ? by_type_[k] : kNoList;
  }
  // The oldest live instance of `type` or a descendant for which pick(inst) holds.
  template <typename Pick>
  Instance* oldest(TypeId type, Pick&& pick) const {
    for (Instance* i : family_list(type)) {
      if (live(*i) && pick(*i)) return i;
    }
    return nullptr;
  }
  const SpriteInfo* mask_sprite(const Instance& inst) const;

  const ObjectRegistry& types_;
  const RoomOrder& rooms_;
  const SpriteTable& sprites_;
  WorldServices services_;
  InputState input_;
  std::unique_ptr<RecordingAudio> fallback_audio_;
  std::unique_ptr<Random> fallback_random_, fallback_cosmetic_;
  std::vector<AsyncSource*> async_sources_;
  AsyncOwner* async_owners_[3] = {};  // by AsyncKind

  std::vector<std::unique_ptr<Instance>> instances_;  // creation order
  std::vector<std::vector<Instance*>> by_type_;       // by type number, see family_list
  std::uint64_t next_id_ = 1;
  std::uint64_t next_order_ = 1;
  FrameClock clock_;
  std::uint64_t phase_ = 0;  // counts phases, so an instance knows the one it was frozen in
  bool in_frame_ = false;    // room changes wait for the end of the frame

  RoomId room_ = kNone;
  double room_w_ = 0, room_h_ = 0;
  View view_;
  RoomBackground background_;
  Pending pending_ = Pending::None;
  RoomId pending_room_ = kNone;
  int display_w_ = 1280, display_h_ = 720;
  void* context_ = nullptr;
};

}  // namespace qv
