// Fighter 21 and fighter 3: up with Q at full energy (the computer's ki key), back down with the
// player's W at any energy; the computer's fighter 3 never changes again. Then each built
// fighter in a long headless fight, one state object a side in every frame.
#include <gtest/gtest.h>

#include "app/fight_launch.h"
#include "core/fighter/main_object.h"
#include "roster/roster.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

constexpr double kFloor = 540;
constexpr TypeId kP1Ulmark = obj::main_object(21, Side::Player);
constexpr TypeId kPcUlmark = obj::main_object(21, Side::Computer);
constexpr TypeId kP1Corvane = obj::main_object(3, Side::Player);
constexpr TypeId kPcCorvane = obj::main_object(3, Side::Computer);

struct Form {
  HeadlessGame f;
  Instance* me = nullptr;
  Form(int fighter, Side side) {
    f.start_arena();
    scr_fighter_stats(f.game, fighter, side);
    me = f.w().create(obj::main_object(fighter, side), 600, kFloor);
    f.run(1);
  }
  void press(int k) {
    f.w().input().key_event(k, true);
    f.run(1);
    f.w().input().key_event(k, false);
  }
  TypeId now(Side side) { return f.w().first(side_rules(side).parent)->type; }
};

TEST(UlmarkCorvane, QAtFullEnergyGoesUpAndEmptiesItWBackDownKeepsIt) {
  Form p(21, Side::Player);
  Globals& g = p.f.g();
  g.p1ki = g.p1maxki - 3;
  p.press(key::kQ);
  EXPECT_EQ(p.now(Side::Player), kP1Ulmark) << "Q below full energy does nothing";
  p.press(key::kW);
  EXPECT_EQ(p.now(Side::Player), kP1Ulmark) << "fighter 21 has no down form";
  g.p1ki = g.p1maxki - 2;
  g.p1hp = 1500;
  p.me->image_xscale = -1;
  p.press(key::kQ);
  EXPECT_EQ(p.now(Side::Player), kP1Corvane);
  EXPECT_EQ(g.p1ki, 0);
  EXPECT_EQ(g.p1obj, kP1Corvane) << "every way back leads to fighter 3";
  EXPECT_EQ(g.p1maxhp, 2150);
  EXPECT_EQ(g.p1hp, 1500) << "life kept";
  EXPECT_DOUBLE_EQ(p.f.w().first(obj::o_parent_p1)->image_xscale, -1) << "facing kept";
  g.p1ki = 100;
  p.press(key::kQ);
  EXPECT_EQ(p.now(Side::Player), kP1Corvane) << "fighter 3 has no up form";
  p.press(key::kW);
  EXPECT_EQ(p.now(Side::Player), kP1Ulmark);
  EXPECT_EQ(g.p1ki, 100) << "the way down keeps the energy";
  EXPECT_EQ(g.p1obj, kP1Ulmark);
}

TEST(UlmarkCorvane, ZAndQInOneFrameStartOnlyTheCombo) {
  Form p(21, Side::Player);
  Globals& g = p.f.g();
  g.p1ki = g.p1maxki;
  p.f.w().input().key_event(key::kZ, true);
  p.press(key::kQ);
  EXPECT_EQ(p.now(Side::Player), kP1Ulmark + 1);
  EXPECT_EQ(g.p1ki, g.p1maxki);
  EXPECT_EQ(g.p1obj, kP1Ulmark);
}

TEST(UlmarkCorvane, TheComputersUlmarkGoesUpWhenItChargesAtFullEnergyAndStaysUp) {
  Form c(21, Side::Computer);
  Globals& g = c.f.g();
  auto* m = c.f.w().behaviour_of<MainObject>(c.me);
  g.pcdifficulty = 0;  // no level plays: the virtual charge key stays as the test sets it
  g.pcki = g.pcmaxki - 3;
  m->kikey = 1;
  c.f.run(1);
  EXPECT_EQ(c.now(Side::Computer), kPcUlmark) << "not at full energy";
  g.pcki = g.pcmaxki - 2;
  c.f.run(1);
  EXPECT_EQ(c.now(Side::Computer), kPcCorvane);
  EXPECT_EQ(g.pcki, 0);
  EXPECT_EQ(g.pcobj, kPcCorvane);
  auto* up = c.f.w().behaviour_of<MainObject>(c.f.w().first(obj::o_parent_pc));
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(up->row().edges.empty()) << "the computer's fighter 3 has no form change";
  g.pcki = g.pcmaxki;
  up->kikey = 1;
  c.f.w().input().key_event(key::kW, true);
  c.f.run(2);
  EXPECT_EQ(c.now(Side::Computer), kPcCorvane);
}

// Each built fighter on both sides for 5,000 frames of a map room against the computer at
// level 3, the player walking, jumping, punching and shooting in a fixed pattern: never two
// state objects of a side, never none.
class RosterFights : public ::testing::TestWithParam<const FighterDef*> {};

TEST_P(RosterFights, KeepOneStateObjectASideFor5000Frames) {
  constexpr int kKeys[] = {key::kRight, key::kZ, key::kLeft, key::kUp, key::kX, key::kZ, key::kQ};
  const int fighter = GetParam()->number;
  HeadlessGame f;
  f.game.start();
  ASSERT_TRUE(launch_fight(f.game, FightRequest{fighter, fighter, "rm_map_2", 3}));
  int held = -1;
  for (int n = 0; n < 5000; ++n) {
    if (n % 9 == 0) {
      if (held >= 0) f.w().input().key_event(held, false);
      held = kKeys[(n / 9) % std::size(kKeys)];
      f.w().input().key_event(held, true);
    }
    f.run(1);
    if (f.room() != "rm_map_2") break;  // the fight is over
    ASSERT_EQ(f.w().count(obj::o_parent_p1), 1) << "fighter " << fighter << " frame " << n;
    ASSERT_EQ(f.w().count(obj::o_parent_pc), 1) << "fighter " << fighter << " frame " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Roster, RosterFights, ::testing::ValuesIn(built_fighters()),
                         [](const auto& info) {
                           return "fighter" + std::to_string(info.param->number);
                         });

}  // namespace
}  // namespace qv::test
