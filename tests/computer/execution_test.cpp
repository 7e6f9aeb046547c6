// The computer's execution, one call at a time: the virtual arrows of a flying approach, the
// pending shot, the dodge of a player skill by level, and the punch that outranks the cast.
#include <gtest/gtest.h>

#include <string>

#include "core/fighter/fight_types.h"
#include "core/fighter/hooks.h"
#include "core/fighter/projectile.h"
#include "qv_sound_ids.h"
#include "tests/computer/computer_fixture.h"

namespace qv::test {
namespace {

constexpr double kUnset = 7;  // a key value no rule writes: "left as it was"

struct ApproachCase {
  double dx, dy;  // the player's place relative to the flying computer
  double lkey, rkey, ukey, dkey;
};

TEST(Execution, AFlyingApproachMovesOnlyWhenThePlayerIsMoreThanFourPixelsAway) {
  const ApproachCase cases[] = {
      // dx, dy, left, right, up, down
      {-5, 0, 1, 0, 0, 0},
      {5, 0, 0, 1, 0, 0},
      {-4, 0, kUnset, kUnset, 0, 0},  // exactly 4 across: left and right as they were
      {0, -5, kUnset, kUnset, 1, 0},
      {0, 5, kUnset, kUnset, 0, 1},
      {0, -4, kUnset, kUnset, kUnset, kUnset},  // exactly 4 up or down: both as they were
      {0, 4, kUnset, kUnset, kUnset, kUnset},
      {0, -3, kUnset, kUnset, 0, 0},  // nearer than 4: both released
  };
  for (const ApproachCase& c : cases) {
    ComputerArena a;
    a.pc->y = 300;
    a.m().fly = 1;
    a.player->x = a.pc->x + c.dx;
    a.player->y = a.pc->y + c.dy;
    a.player->gravity = 0;
    MainObject& m = a.m();
    m.lkey = m.rkey = m.ukey = m.dkey = kUnset;
    m.acc = kAccApproach;
    pc_step(m, 1);
    EXPECT_EQ(m.lkey, c.lkey) << c.dx << "," << c.dy;
    EXPECT_EQ(m.rkey, c.rkey) << c.dx << "," << c.dy;
    EXPECT_EQ(m.ukey, c.ukey) << c.dx << "," << c.dy;
    EXPECT_EQ(m.dkey, c.dkey) << c.dx << "," << c.dy;
  }
}

TEST(Execution, AShotWaitsForFiveEnergyThenLeavesTenPixelsAheadAndClears) {
  ComputerArena a;
  MainObject& m = a.m();
  m.set_facing(-1);
  m.shoot = 1;
  a.f.g().pcki = 4;
  pc_step(m, 1);
  EXPECT_EQ(a.f.w().count(obj::o_pc_bola), 0);
  EXPECT_EQ(m.shoot, 1) << "pending";
  a.f.g().pcki = 5;
  pc_step(m, 1);
  Instance* b = a.f.w().first(obj::o_pc_bola);
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(b->x, a.pc->x - 10);
  EXPECT_DOUBLE_EQ(b->y, a.pc->y - 26);
  EXPECT_DOUBLE_EQ(a.f.g().pcki, 0);
  EXPECT_EQ(m.shoot, 0);
  // Charging restarts its pose every frame and makes no sound.
  m.acc = kAccCharge;
  a.pc->sprite_index = static_cast<SpriteId>(m.sprstand);  // no charge while the shot shows
  a.pc->image_index = 2;
  pc_step(m, 1);
  EXPECT_DOUBLE_EQ(a.f.g().pcki, 1);
  EXPECT_EQ(a.pc->sprite_index, static_cast<SpriteId>(m.sprcharge));
  EXPECT_DOUBLE_EQ(a.pc->image_index, 0);
  EXPECT_FALSE(a.f.audio.is_sound_playing(snd::sn_charge_ki_2));
}

TEST(Execution, AFlyingComputerDodgesAPlayerSkillByLevel) {
  struct Case {
    int level;
    double draw;       // the level-2 dodge roll
    double start_acc;  // idle releases every arrow first; a dodge keeps them as they were
    double acc, lkey, rkey, ukey, dkey;
  };
  const Case cases[] = {
      {1, 0.95, kAccIdle, kAccIdle, 0, 0, 0, 0},
      {2, miss(1, 10), kAccIdle, kAccIdle, 0, 0, 0, 0},  // no dodge this frame: 9/10
      {2, hit(1, 10), kAccIdle, kAccDodge, 0, 0, 1, 0},
      {2, hit(1, 10), kAccDodge, kAccDodge, kUnset, kUnset, 1, kUnset},  // the other key is kept
      {3, 0.5, kAccIdle, kAccDodge, 1, 0, 1, 0},                         // every frame, both axes
  };
  for (const Case& c : cases) {
    ComputerArena a;
    a.pc->y = 300;
    MainObject& m = a.m();
    m.fly = 1;
    m.acc = c.start_acc;
    m.lkey = m.rkey = m.ukey = m.dkey = kUnset;
    // The skill is right of and below the computer: it moves left and up, away from it.
    a.f.w().create(obj::o_p1_skill1, a.pc->x + 200, a.pc->y + 50);
    a.f.script_random({c.draw});
    pc_step(m, c.level);
    const std::string row = std::to_string(c.level) + " " + std::to_string(c.draw);
    EXPECT_EQ(m.acc, c.acc) << row;
    EXPECT_EQ(m.lkey, c.lkey) << row;
    EXPECT_EQ(m.rkey, c.rkey) << row;
    EXPECT_EQ(m.ukey, c.ukey) << row;
    EXPECT_EQ(m.dkey, c.dkey) << row;
  }
}

// Level 3 turns to face the player when it decides, but a retreat then walks it away, so the
// shot of that frame leaves away from the player.
TEST(Execution, ALevel3RetreatFiresItsShotAwayFromThePlayer) {
  ComputerArena a;
  MainObject& m = a.m();
  a.pc->x = 1000;  // far from the player on its left: no range roll
  m.set_facing(1);
  a.f.script_random({0.7, 0.9});  // retreat (1/8), then a shot (1/3)
  pc_decide(m, 3);
  ASSERT_EQ(m.acc, kAccRetreat);
  ASSERT_EQ(m.shoot, 1);
  EXPECT_EQ(m.facing(), -1) << "turned to the player first";
  pc_step(m, 3);
  EXPECT_EQ(m.facing(), 1) << "walked away";
  Instance* b = a.f.w().first(obj::o_pc_bola);
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(a.f.w().behaviour_of<BlastState>(b)->dir, 1);
  EXPECT_DOUBLE_EQ(b->x, a.pc->x + 10);
}

TEST(Execution, PunchAndSkillTogetherStartOnlyTheComboTurnedTowardThePlayer) {
  ComputerArena a;
  MainObject& m = a.m();
  m.set_facing(1);  // away from the player on its left
  m.punchkey = 1;
  m.skillkey = 1;
  a.f.g().pcskill1cost = 10;
  pc_step(m, 1);
  Instance* step = a.f.w().first(obj::o_parent_pc);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->type, obj::o_pc_arvel_combo1);
  EXPECT_DOUBLE_EQ(step->image_xscale, -1);
  EXPECT_DOUBLE_EQ(a.f.g().pcki, 100) << "the cast's cost is not paid";
  EXPECT_EQ(a.f.w().count(obj::o_parent_pc), 1);
}

// The charge key at full energy changes the form after the step script, unless a punch of
// the same frame has already handed the main object over.
TEST(Execution, APunchInAFrameOfTheChargeKeyAtFullEnergyStartsOnlyTheCombo) {
  for (double punch : {0.0, 1.0}) {
    ComputerArena a;
    a.f.fight_hooks().pc_decide = nullptr;  // the test decides
    MainObject& m = a.m();
    a.f.g().pcki = a.f.g().pcmaxki;
    m.acc = kAccCharge;
    m.punchkey = punch;
    a.f.run(1);
    const Instance* now = a.f.w().first(obj::o_parent_pc);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->type, punch == 1 ? obj::o_pc_arvel_combo1 : obj::o_pc_korlin) << punch;
    EXPECT_DOUBLE_EQ(a.f.g().pcobj, punch == 1 ? obj::o_pc_arvel : obj::o_pc_korlin) << punch;
    EXPECT_EQ(a.f.g().pcki >= a.f.g().pcmaxki, punch == 1) << "emptied only by the form change";
  }
}

}  // namespace
}  // namespace qv::test
