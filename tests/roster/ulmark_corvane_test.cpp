// Fighter 21 and fighter 3: up with Q at full energy (the computer's ki key), back down with the
// player's W at any energy; the computer's fighter 3 never changes again, and its fighter 21
// goes up by its own decisions. Then each new fighter in a long headless fight against the
// computer at level 3, one state object a side in every frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/fight_launch.h"
#include "core/computer/levels.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/main_object.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

constexpr double kFloor = 540;
constexpr TypeId kP1Ulmark = obj::main_object(21, Side::Player);
constexpr TypeId kPcUlmark = obj::main_object(21, Side::Computer);
constexpr TypeId kP1Corvane = obj::main_object(3, Side::Player);
constexpr TypeId kPcCorvane = obj::main_object(3, Side::Computer);
constexpr TypeId kP1Arvel = obj::main_object(1, Side::Player);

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

// A punch or a cast in the frame in which charging brings the energy to the threshold hands
// over first: the combo step or the cast state is made and the form is still fighter 21's.
TEST(UlmarkCorvane, TheComputersPunchOrCastWinsOverTheChargeThatReachesFullEnergy) {
  for (bool punch : {true, false}) {
    Form c(21, Side::Computer);
    Globals& g = c.f.g();
    g.pcdifficulty = 3;
    c.me->set_timer(11, -1);  // no decision of its own overwrites the keys set here
    auto* m = c.f.w().behaviour_of<MainObject>(c.me);
    const double start = g.pcmaxki - 2.2;
    g.pcki = start;
    m->acc = kAccCharge;
    m->kikey = 1;
    (punch ? m->punchkey : m->skillkey) = 1;
    c.f.run(1);
    EXPECT_EQ(c.now(Side::Computer), punch ? kPcUlmark + 1 : obj::o_pc_skill1_cast);
    if (punch) {
      EXPECT_GE(g.pcki, g.pcmaxki - 2) << "charged up to the threshold and kept";
      EXPECT_GT(g.pcki, start);
    }
    EXPECT_EQ(g.pcobj, kPcUlmark);
    EXPECT_EQ(c.f.w().count(obj::o_parent_pc), 1);
  }
}

// The computer's fighter 21 goes up by its own decisions: at level 3, with nearly full energy
// and the player beyond its skill range, it rolls a charge (no virtual key set here) and reaches
// full energy. Seed 3 rolls the charge at its first decisions.
TEST(UlmarkCorvane, TheComputersUlmarkGoesUpOnItsOwnAtLevel3) {
  HeadlessGame f;
  f.set_seed(3);
  f.start();
  ASSERT_TRUE(launch_fight(f.game, FightRequest{1, 21, "rm_map_2", 3}));
  f.run(180);  // past the start banner
  Globals& g = f.g();
  f.w().first(obj::o_parent_p1)->x = 60;
  Instance* pc = f.w().first(obj::o_parent_pc);
  pc->x = f.w().room_width() - 60;  // 1480 px apart: no skill roll
  ASSERT_EQ(f.w().behaviour_of<MainObject>(pc)->kikey, 0);
  g.pcki = g.pcmaxki - 10;
  int n = 0;
  while (g.pcobj != kPcCorvane && n < 120) {
    f.run(1);
    ++n;
  }
  EXPECT_EQ(g.pcobj, kPcCorvane) << "still fighter 21 after " << n << " frames";
  EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, kPcCorvane);
  EXPECT_EQ(g.pcki, 0) << "the way up empties the energy";
  EXPECT_EQ(g.p1obj, kP1Arvel) << "the player's side is untouched";
}

// Each fighter without a form line on both sides for 5,000 frames of a map room against the
// computer at level 3, the player walking, jumping, punching and shooting in a fixed pattern: never
// two state objects of a side, never none. Both lives are topped up at half, so no knock-out ends
// it.
TEST(RosterFights, EachNewFighterKeepsOneStateObjectASideFor5000FramesAtLevel3) {
  constexpr int kKeys[] = {key::kRight, key::kZ, key::kLeft, key::kUp, key::kX, key::kZ, key::kQ};
  for (int fighter : {2, 3, 5, 9, 17, 19, 21, 23, 27, 28, 29, 40, 41, 42}) {
    HeadlessGame f;
    f.start();
    ASSERT_TRUE(launch_fight(f.game, FightRequest{fighter, fighter, "rm_map_2", 3}));
    Globals& g = f.g();
    int held = -1, pc_blast_frames = 0;
    double life_taken = 0;  // from the player's fighter by the computer's
    for (int n = 0; n < 5000; ++n) {
      if (n % 9 == 0) {
        if (held >= 0) f.w().input().key_event(held, false);
        held = kKeys[(n / 9) % std::size(kKeys)];
        f.w().input().key_event(held, true);
      }
      const double life = g.p1hp;
      f.run(1);
      life_taken += std::max(0.0, life - g.p1hp);
      pc_blast_frames += f.w().exists(obj::o_pc_bola);
      if (g.p1hp < g.p1maxhp / 2) g.p1hp = g.p1maxhp;
      if (g.pchp < g.pcmaxhp / 2) g.pchp = g.pcmaxhp;
      ASSERT_EQ(f.room(), "rm_map_2") << "fighter " << fighter << " frame " << n;
      ASSERT_EQ(f.w().count(obj::o_parent_p1), 1) << "fighter " << fighter << " frame " << n;
      ASSERT_EQ(f.w().count(obj::o_parent_pc), 1) << "fighter " << fighter << " frame " << n;
    }
    EXPECT_EQ(level_in_force(f.game), 3);
    EXPECT_GT(life_taken, g.p1maxhp / 4) << "fighter " << fighter << ": the computer fights back";
    EXPECT_GT(pc_blast_frames, 0) << "fighter " << fighter << ": the computer shoots";
  }
}

}  // namespace
}  // namespace qv::test
