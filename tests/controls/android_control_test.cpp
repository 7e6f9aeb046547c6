// o_android_control in a room: its keys, their pictures, and their removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/android_control.h"
#include "core/object_numbers.h"
#include "engine/input.h"
#include "tests/support/headless_game.h"

namespace qv::test {
namespace {

struct Controls : ::testing::Test {
  void SetUp() override {
    h.game->start();
    h.g().controles = 1;
    fight = h.enter_room("rm_test_fight", {{obj::kAndroidControl, 0, 0, {}}});
    h.enter_room("rm_test_elsewhere", {});
    h.world().goto_room(fight);
    normal = h.game->sprites.number_of("s_android_buttons");
    dim = h.game->sprites.number_of("s_android_buttons_alpha");
  }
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
  HeadlessGame h;
  RoomId fight = kNone;
  SpriteId normal = kNone, dim = kNone;
};

TEST_F(Controls, TwelveKeysWhileInTheRoomAndNoneAfterAnyWayOut) {
  InputState& in = h.world().input();
  EXPECT_EQ(in.virtual_key_count(), 12u);
  EXPECT_NE(normal, kNone);
  h.world().restart_room();
  EXPECT_EQ(in.virtual_key_count(), 12u) << "a restart registers a fresh set";
  h.world().deactivate_all();  // the pause
  h.world().goto_room(h.world().room() + 1);
  EXPECT_EQ(in.virtual_key_count(), 0u) << "left while frozen";
  h.world().goto_room(fight);
  EXPECT_EQ(in.virtual_key_count(), 12u);
  h.world().restart_game();
  EXPECT_EQ(in.virtual_key_count(), 0u);
}

TEST_F(Controls, TwoFingersHoldTwoKeysAndAPhysicalKeyDrawsItsKeyPressed) {
  InputState& in = h.world().input();
  in.touch_down(1, 10, 610);   // left (0, 600)
  in.touch_down(2, 920, 610);  // Z (914, 600)
  h.run(1);
  EXPECT_TRUE(in.held(key::kLeft));
  EXPECT_TRUE(in.held(key::kZ));
  in.touch_up(2);
  in.key_event(key::kZ, true);  // the keyboard's Z keeps it held: no release
  h.run(1);
  EXPECT_FALSE(in.released(key::kZ));
  ASSERT_NE(key_at(914, 600), nullptr);
  EXPECT_EQ(key_at(914, 600)->sprite, dim);
  EXPECT_EQ(key_at(914, 600)->frame, 0);
  in.key_event(key::kZ, false);
  h.run(1);
  EXPECT_EQ(key_at(914, 600)->sprite, normal);
}

TEST_F(Controls, SkillKeyDimsBelowItsCostAndTheItemKeyShowsOnlyWhileUsable) {
  h.g().p1skill1cost = 50;
  h.g().p1ki = 49;
  h.g().p1inventoryslot = 0;
  h.run(1);
  EXPECT_EQ(key_at(1160, 477)->sprite, dim);
  EXPECT_EQ(key_at(1200, 228), nullptr) << "no item, no E";
  h.g().p1ki = 50;
  h.g().p1inventoryslot = 2;
  h.g().p1inventoryspr = 1097;
  h.run(1);
  EXPECT_EQ(key_at(1160, 477)->sprite, normal);
  ASSERT_NE(key_at(1200, 228), nullptr);
  const auto& calls = h.renderer.last();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const DrawCall& c) {
    return c.sprite == 1097 && c.x == 1200 && c.y == 228 && c.x2 == 1280;
  })) << "the item's picture over the E key";
  h.g().itemusado = 1;
  h.run(1);
  EXPECT_EQ(key_at(1200, 228), nullptr);
}

}  // namespace
}  // namespace qv::test
