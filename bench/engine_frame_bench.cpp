// One frame of 500 falling bodies that collide with 50 solids and each other through parents.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/world.h"

namespace qv {
namespace {

// Steps a World holding 500 Bouncer bodies over 50 solid floors and reports the time per frame and
// the contacts per frame. Scene fills the sprite, type and room tables first, then builds and
// starts the world and places the instances. Each step_frame call drives the Bouncer hooks, which
// turn bodies around and add to this shared counter.
long long g_contacts = 0;

// Elastic bounces keep the scene in a steady state however many frames the benchmark runs.
class Bouncer final : public Behaviour {
 public:
  void on_step() override {
    Instance& i = self();
    // The speed test stops a body still past the margin from turning back outwards on the next
    // step.
    if ((i.x < 12 && i.hspeed() < 0) || (i.x > world().room_width() - 12 && i.hspeed() > 0)) {
      i.set_hspeed(-i.hspeed());
    }
  }
  void on_collision(Instance& other, TypeId) override {
    ++g_contacts;
    if (other.solid) {
      self().set_vspeed(-std::abs(self().vspeed()));
    } else {
      // The body with the smaller x goes left and the other right; at equal x this one goes right.
      self().set_hspeed(self().x < other.x ? -std::abs(self().hspeed())
                                           : std::abs(self().hspeed()));
    }
  }
};

ObjectType row(TypeId number, const char* name, TypeId parent, SpriteId sprite) {
  ObjectType t;
  t.number = number;
  t.name = name;
  t.parent = parent;
  t.sprite = sprite;
  return t;
}

struct Scene {
  Scene() {
    sprites.add({1, "s_body", 1, 24, 48, 12, 48, 0, 0, 24, 48, 1, ""});
    sprites.add({2, "s_floor", 1, 64, 16, 0, 0, 0, 0, 64, 16, 1, ""});
    types.add(row(0, "o_parent_solid", kNone, kNone));
    ObjectType floor = row(1, "o_floor", 0, 2);
    floor.solid = true;
    types.add(floor);
    types.add(row(2, "o_parent_body", kNone, kNone));
    ObjectType body = row(3, "o_body", 2, 1);
    body.collides_with = {0, 2};
    body.make = [] { return std::make_unique<Bouncer>(); };
    types.add(body);
    RoomDef room;
    room.name = "rm_bench";
    room.width = 3200;
    room.height = 1200;
    rooms.add(room);
    world = std::make_unique<World>(types, rooms, sprites,
                                    WorldServices{&renderer, &audio, &random, &random});
    world->start();
    for (int i = 0; i < 50; ++i) world->create(1, i * 64.0, 1100 - (i % 5) * 40.0);
    for (int i = 0; i < 500; ++i) {
      // Fills 10 rows of 50: body 499 stands at x 3078, y 910.
      Instance* b = world->create(3, 40 + (i % 50) * 62.0, 100 + (i / 50) * 90.0);
      b->gravity = 0.3;
      b->set_hspeed((i % 7) - 3);
    }
  }
  // The world is declared last, so it is destroyed before the tables and services passed to it.
  SpriteTable sprites;
  ObjectRegistry types;
  RoomOrder rooms;
  RecordingRenderer renderer;
  RecordingAudio audio;
  Random random;
  std::unique_ptr<World> world;
};

void BM_EngineFrame500(benchmark::State& state) {
  Scene scene;
  // The counter is global, so contacts from an earlier run would otherwise be added to this one.
  g_contacts = 0;
  for (auto _ : state) scene.world->step_frame();
  state.counters["contacts_per_frame"] =
      benchmark::Counter(static_cast<double>(g_contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrame500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
