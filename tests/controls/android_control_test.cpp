// o_android_control in a room: its keys, their pictures, and their removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/android_control.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "engine/input.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

// Boots a headless game into a room holding one o_android_control and checks the virtual keys it
// registers with the input and the pictures it draws for them. Each test changes globals, touches
// or key events, runs a frame, then reads the input state or looks up a picture by its position
// through key_at. A frame has to run between a change and a check of the drawing, because key_at
// sees nothing but the last drawn frame.
struct Controls : ::testing::Test {
  void SetUp() override {
    h.start();
    h.g().controles = 1;
    fight = add_room("rm_test_fight", {{obj::o_android_control, 0, 0, {}}});
    add_room("rm_test_elsewhere", {});
    world().goto_room(fight);
    normal = h.sprites().number_of("s_android_buttons");
    dim = h.sprites().number_of("s_android_buttons_alpha");
  }
  RoomId add_room(const std::string& name, std::vector<RoomInstance> instances) {
    RoomDef room;
    room.name = name;
    room.width = 1600;
    room.height = 600;
    room.instances = std::move(instances);
    return h.rooms().add(std::move(room));
  }
  World& world() { return h.w(); }
  Globals& g() { return h.g(); }
  // The stretched key picture drawn at (x, y) in the last frame, or nullptr.
  const DrawCall* key_at(double x, double y) {
    for (const DrawCall& c : h.renderer.last()) {
      if (c.kind == DrawCall::SpriteStretched && c.x == x && c.y == y &&
          (c.sprite == normal || c.sprite == dim)) {
        return &c;
      }
    }
    return nullptr;
  }
  // Declared before h, which takes its path while being constructed, and therefore also destroyed
  // after it.
  TempDir dir;
  HeadlessGame h{dir.path().string()};
  RoomId fight = kNone;
  SpriteId normal = kNone, dim = kNone;
};

TEST_F(Controls, TwelveKeysWhileInTheRoomAndNoneAfterAnyWayOut) {
  InputState& in = world().input();
  EXPECT_EQ(in.virtual_key_count(), 12u);
  EXPECT_NE(normal, kNone);
  world().restart_room();
  EXPECT_EQ(in.virtual_key_count(), 12u) << "a restart registers a fresh set";
  world().deactivate_all();  // the pause
  // rm_test_elsewhere was added right after the fight room, so the next number is a room without
  // the control. The control is frozen at this point, and its keys must go all the same.
  world().goto_room(world().room() + 1);
  EXPECT_EQ(in.virtual_key_count(), 0u) << "left while frozen";
  world().goto_room(fight);
  EXPECT_EQ(in.virtual_key_count(), 12u);
  world().restart_game();
  EXPECT_EQ(in.virtual_key_count(), 0u);
}

TEST_F(Controls, TwoFingersHoldTwoKeysAndAPhysicalKeyDrawsItsKeyPressed) {
  InputState& in = world().input();
  in.touch_down(1, 10, 610);   // left (0, 600)
  in.touch_down(2, 920, 610);  // Z (914, 600)
  h.frames(1);
  EXPECT_TRUE(in.held(key::kLeft));
  EXPECT_TRUE(in.held(key::kZ));
  // The finger lifts and the keyboard's Z goes down before the next frame, so that frame sees no
  // gap between the two holds.
  in.touch_up(2);
  in.key_event(key::kZ, true);  // the keyboard's Z keeps it held: no release
  h.frames(1);
  EXPECT_FALSE(in.released(key::kZ));
  ASSERT_NE(key_at(914, 600), nullptr);
  EXPECT_EQ(key_at(914, 600)->sprite, dim);
  EXPECT_EQ(key_at(914, 600)->frame, 0);
  in.key_event(key::kZ, false);
  h.frames(1);
  EXPECT_EQ(key_at(914, 600)->sprite, normal);
}

TEST_F(Controls, SkillKeyDimsBelowItsCostAndTheItemKeyShowsOnlyWhileUsable) {
  g().p1skill1cost = 50;
  // One below the cost dims the key; further down, 50 against 50 shows that an exact match is
  // enough.
  g().p1ki = 49;
  g().p1inventoryslot = 0;
  h.frames(1);
  EXPECT_EQ(key_at(1160, 477)->sprite, dim);
  EXPECT_EQ(key_at(1200, 228), nullptr) << "no item, no E";
  g().p1ki = 50;
  g().p1inventoryslot = 2;
  g().p1inventoryspr = 1097;
  h.frames(1);
  EXPECT_EQ(key_at(1160, 477)->sprite, normal);
  ASSERT_NE(key_at(1200, 228), nullptr);
  const auto& calls = h.renderer.last();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const DrawCall& c) {
    return c.sprite == 1097 && c.x == 1200 && c.y == 228 && c.x2 == 1280;
  })) << "the item's picture over the E key";
  // The slot still holds 2, so this flag alone hides the key.
  g().itemusado = 1;
  h.frames(1);
  EXPECT_EQ(key_at(1200, 228), nullptr);
}

}  // namespace
}  // namespace qv::test
