// The forms in a fight: the regeneration of 6, 11, 14 and 15 (a column of the data table), and
// each fighter of the form lines in a long headless fight against the level-3 computer.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/fight_launch.h"
#include "core/computer/levels.h"
#include "core/fighter/main_object.h"
#include "core/match/control.h"
#include "core/match/match_types.h"
#include "tests/support/form_checks.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

// In a practice fight of fighter 6 against fighter 11 (the computer only stands), life comes
// back 15 frames into the room and every 60 frames after: +10 for the player, +15 for the
// computer, and on across the player's change to 11 and back to 6.
TEST(Regeneration, SixAndElevenRegainTenForThePlayerAndFifteenForTheComputer) {
  HeadlessGame f;
  f.start();
  ASSERT_TRUE(launch_fight(f.game, FightRequest{6, 11, "rm_map_2", 3, true}));
  f.run(1);
  ASSERT_EQ(f.room(), "rm_map_2");
  ASSERT_NE(f.w().first(obj::o_control), nullptr);
  Globals& g = f.g();
  g.p1hp = 1000;
  g.pchp = 1000;
  std::vector<int> p1_rises, pc_rises;
  for (int n = 2; n <= 200; ++n) {
    const double p1 = g.p1hp, pc = g.pchp;
    if (n == 60) g.p1ki = g.p1maxki;  // Q: up to 11
    f.w().input().key_event(key::kQ, n == 60);
    f.w().input().key_event(key::kW, n == 120);  // W: back down to 6
    f.run(1);
    if (g.p1hp != p1) {
      EXPECT_DOUBLE_EQ(g.p1hp - p1, 10) << "frame " << n;
      p1_rises.push_back(n);
    }
    if (g.pchp != pc) {
      EXPECT_DOUBLE_EQ(g.pchp - pc, 15) << "frame " << n;
      pc_rises.push_back(n);
    }
    if (n == 61) {
      EXPECT_EQ(g.p1obj, obj::main_object(11, Side::Player));
    }
    if (n == 121) {
      EXPECT_EQ(g.p1obj, obj::main_object(6, Side::Player));
    }
  }
  EXPECT_EQ(p1_rises, (std::vector<int>{15, 75, 135, 195}));
  EXPECT_EQ(pc_rises, p1_rises);
}

// Regeneration is a column of the data table: 6 and 11 regenerate, their partners in the
// other lines do not.
TEST(Regeneration, OnlySixAndElevenOfTheseFormsRegenerate) {
  HeadlessGame f;
  for (int fighter : {6, 7, 8, 10, 11, 12, 13, 16, 20, 25})
    for (Side side : kSides)
      EXPECT_EQ(f.fighters().regenerates(obj::main_object(fighter, side)),
                fighter == 6 || fighter == 11)
          << "fighter " << fighter;
}

// Fighters 14 and 15 regain life in a fight, fighter 24 does not: the regeneration goes on
// across 14 <-> 15 and stops at 24.
TEST(Regeneration, FourteenAndFifteenRegenerateTwentyFourDoesNot) {
  HeadlessGame f;
  for (Side side : kSides) {
    EXPECT_TRUE(f.fighters().regenerates(obj::main_object(14, side)));
    EXPECT_TRUE(f.fighters().regenerates(obj::main_object(15, side)));
    EXPECT_FALSE(f.fighters().regenerates(obj::main_object(24, side)));
  }
}

// Each fighter on both sides for 5,000 frames of a map room against the level-3 computer, the
// player walking, jumping, punching, shooting and changing form in a fixed pattern: never two
// state objects of a side, never none. Neither side is let to lose, so every form and the
// computer's changes of form get their turn.
class LongFight : public ::testing::TestWithParam<int> {};

TEST_P(LongFight, KeepsOneStateObjectASideFor5000Frames) {
  expect_one_state_object_a_side(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Roster, LongFight,
                         ::testing::Values(4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24,
                                           25, 26, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 43, 44),
                         [](const auto& info) { return "fighter" + std::to_string(info.param); });

}  // namespace
}  // namespace qv::test
