/*
 * Assembles a small engine world in two stages. Types and rooms are registered first, then start()
 * builds the world over those tables and the recording services, and run() steps it. The world
 * exists only from start() on, so run() must come after it.
 */
#include "tests/support/headless_world.h"

namespace qv::test {

HeadlessWorld::HeadlessWorld() {
  sprites.add({1, "s_body", 1, 24, 48, 12, 48, 0, 0, 24, 48, 1, "test"});
  sprites.add({2, "s_floor", 1, 64, 16, 0, 0, 0, 0, 64, 16, 1, "test"});
  sprites.add({3, "s_anim", 4, 8, 8, 0, 0, 0, 0, 8, 8, 1, "test"});
  sprites.add({4, "s_rod", 1, 100, 4, 0, 2, 0, 0, 100, 4, 1, "test"});
}

TypeId HeadlessWorld::add_type(const std::string& name, TypeId parent, SpriteId sprite,
                               std::vector<TypeId> collides_with, bool solid, bool persistent) {
  TypeId number = next_type_++;
  ObjectType t;
  t.number = number;
  t.name = name;
  t.parent = parent;
  t.sprite = sprite;
  t.solid = solid;
  t.persistent = persistent;
  t.collides_with = std::move(collides_with);
  // A map node keeps its address as more types are added, so the pointer stays good, and hooks
  // filled in after this call still take effect.
  Hooks* h = &hooks_[number];
  t.make = [this, h] { return std::make_unique<HookBehaviour>(h, &log); };
  types.add(std::move(t));
  return number;
}

World& HeadlessWorld::start() {
  // A test that added no room gets a plain 640x480 one, so there is a first room to enter.
  if (rooms.size() == 0) {
    RoomDef room;
    room.name = "rm_test";
    room.width = 640;
    room.height = 480;
    add_room(room);
  }
  world_ = std::make_unique<World>(types, rooms, sprites,
                                   WorldServices{&renderer, &audio, &random, &cosmetic});
  world_->start();
  return *world_;
}

void HeadlessWorld::run(int frames) {
  for (int i = 0; i < frames; ++i) world_->step_frame();
}

}  // namespace qv::test
