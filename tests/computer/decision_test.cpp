// The computer's decision by level, with a scripted random stream: each case names the
// probability of the path it takes. A roll of chance n/d picks one of d values, the last n
// of which are 1; an action is picked from the level's list in order.
#include <gtest/gtest.h>

#include <vector>

#include "core/fighter/fight_types.h"
#include "core/globals.h"
#include "core/match/match_types.h"
#include "tests/computer/computer_fixture.h"

namespace qv::test {
namespace {

struct DecisionCase {
  const char* path;  // the branch taken and its probability
  int level;
  double gap;            // px between the two fighters' boxes
  bool player_charging;  // the player holds X
  std::vector<double> draws;
  double acc, punchkey, skillkey, shoot;
  double blast_gap = -1;  // px to a player blast, -1 none
  double blockkey = 0;
};

void PrintTo(const DecisionCase& c, std::ostream* os) {
  *os << c.path;
}

class Decision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(Decision, TakesThePathOfItsDraws) {
  const DecisionCase& c = GetParam();
  ComputerArena a;
  a.at_gap(c.gap);
  a.m().shoot = 0;
  a.m().set_facing(-1);  // toward the player
  if (c.blast_gap >= 0) a.blast_at_gap(c.blast_gap);
  a.player_holds_x(c.player_charging);
  auto* src = new ScriptedSource;
  for (double d : c.draws) src->push(d);
  src->push(0.5);  // a draw the case did not expect shows as a wrong key below
  a.f.random.set_source(std::unique_ptr<RandomSource>(src));
  pc_decide(a.m(), c.level);
  EXPECT_EQ(a.m().acc, c.acc) << c.path;
  EXPECT_EQ(a.m().punchkey, c.punchkey) << c.path;
  EXPECT_EQ(a.m().skillkey, c.skillkey) << c.path;
  EXPECT_EQ(a.m().shoot, c.shoot) << c.path;
  EXPECT_EQ(a.m().blockkey, c.blockkey) << c.path;
}

// Draw values: u picks index floor(u x count). Far: a gap outside every range.
constexpr double kFar = 600;
INSTANTIATE_TEST_SUITE_P(
    Table, Decision,
    ::testing::Values(
        // acc against a charging player, then the blast roll (acc not 3)
        DecisionCase{"L1 charging: idle 1/2, no shot 6/7", 1, kFar, true, {0.1, 0.1}, 0, 0, 0, 0},
        DecisionCase{"L1 charging: charge 1/2, no blast roll", 1, kFar, true, {0.9}, 3, 0, 0, 0},
        DecisionCase{"L2 charging: retreat 1/2, facing left at the player: no shot 3/4",
                     2,
                     kFar,
                     true,
                     {0.1, 0.1},
                     2,
                     0,
                     0,
                     0},
        DecisionCase{"L3 charging: approach 1/2, shot 1/3", 3, kFar, true, {0.1, 0.9}, 1, 0, 0, 1},
        DecisionCase{"L3 charging: charge 1/2", 3, kFar, true, {0.9}, 3, 0, 0, 0},
        // acc otherwise
        DecisionCase{"L1 otherwise: idle 2/9", 1, kFar, false, {0.1, 0.1}, 0, 0, 0, 0},
        DecisionCase{
            "L1 otherwise: approach 4/9, shot 1/7", 1, kFar, false, {0.5, 0.9}, 1, 0, 0, 1},
        DecisionCase{"L1 otherwise: retreat 1/9", 1, kFar, false, {0.7, 0.1}, 2, 0, 0, 0},
        DecisionCase{"L2 otherwise: idle 1/8", 2, kFar, false, {0.1, 0.1}, 0, 0, 0, 0},
        DecisionCase{"L2 otherwise: charge 2/8", 2, kFar, false, {0.9}, 3, 0, 0, 0},
        DecisionCase{
            "L3 otherwise: approach 5/8, shot 1/3", 3, kFar, false, {0.5, 0.7}, 1, 0, 0, 1},
        DecisionCase{
            "L3 otherwise: retreat 1/8, no shot 2/3", 3, kFar, false, {0.7, 0.5}, 2, 0, 0, 0},
        // punch range
        DecisionCase{"L1 gap 47: punch 1/4", 1, 47, false, {0.9, 0.9}, 3, 1, 0, 0},
        DecisionCase{
            "L1 gap 47: no punch 3/4, then retreat 1/3", 1, 47, false, {0.9, 0.1, 0.5}, 2, 0, 0, 0},
        DecisionCase{"L1 gap 48: neither punch nor skill", 1, 48, false, {0.9}, 3, 0, 0, 0},
        DecisionCase{"L2 gap 47: punch 1/2", 2, 47, false, {0.9, 0.9}, 3, 1, 0, 0},
        DecisionCase{
            "L3 gap 55: no punch 1/2, then charge 1/2", 3, 55, false, {0.9, 0.1, 0.9}, 3, 0, 0, 0},
        DecisionCase{"L3 gap 56: neither punch nor skill", 3, 56, false, {0.9}, 3, 0, 0, 0},
        // skill range: the 3/4 case split, then the level's roll
        DecisionCase{
            "L1 gap 200, charging: 3/4, skill 1/2", 1, 200, true, {0.9, 0.5, 0.9}, 3, 0, 1, 0},
        DecisionCase{"L1 gap 200, not charging: 3/4 keeps the skill key",
                     1,
                     200,
                     false,
                     {0.9, 0.5},
                     3,
                     0,
                     0,
                     0},
        DecisionCase{
            "L1 gap 200: the other 1/4, skill 1/3", 1, 200, false, {0.9, 0.1, 0.9}, 3, 0, 1, 0},
        DecisionCase{"L1 gap 400: no skill", 1, 400, true, {0.9}, 3, 0, 0, 0},
        DecisionCase{
            "L3 gap 449, charging: 3/4, skill always", 3, 449, true, {0.9, 0.5}, 3, 0, 1, 0},
        DecisionCase{
            "L3 gap 449: the other 1/4, skill 1/2", 3, 449, false, {0.9, 0.1, 0.6}, 3, 0, 1, 0},
        DecisionCase{"L3 gap 450: no skill", 3, 450, true, {0.9}, 3, 0, 0, 0},
        // blocking a close player blast
        DecisionCase{
            "L1 blast at 63: block 2/7, acc idle", 1, kFar, false, {0.9, 0.9}, 0, 0, 0, 0, 63, 1},
        DecisionCase{"L1 blast at 63: no block 5/7", 1, kFar, false, {0.9, 0.5}, 3, 0, 0, 0, 63, 0},
        DecisionCase{"L2 blast at 63: block 2/3", 2, kFar, false, {0.9, 0.5}, 0, 0, 0, 0, 63, 1},
        DecisionCase{"L3 blast at 63: block always", 3, kFar, false, {0.9}, 0, 0, 0, 0, 63, 1},
        DecisionCase{"L3 blast at 64: no block", 3, kFar, false, {0.9}, 3, 0, 0, 0, 64, 0}));

TEST(Decision, Level2ShootsOnlyFacingThePlayerAndLevel3TurnsFirst) {
  for (int level : {2, 3}) {
    ComputerArena a;
    a.at_gap(kFar);
    a.m().set_facing(1);            // facing away: the player is on its left
    a.m().shoot = 1;                // a pending shot
    a.f.script_random({0.1, 0.1});  // idle (not charge), then a shot roll of 0
    pc_decide(a.m(), level);
    if (level == 2) {
      EXPECT_EQ(a.m().shoot, 1) << "facing away: the pending shot stays";
      EXPECT_EQ(a.m().facing(), 1);
    } else {
      EXPECT_EQ(a.m().shoot, 0) << "turned to face, then rolled";
      EXPECT_EQ(a.m().facing(), -1);
    }
  }
}

TEST(Decision, TheCadenceIs15_13_11AndOtherLevelsOrPracticeDecideNothing) {
  for (auto [level, period] : {std::pair{1, 15}, {2, 13}, {3, 11}, {0, -1}, {4, -1}}) {
    ComputerArena a;
    a.f.script_random({0.1});
    a.pc->set_timer(11, -1);
    pc_decide(a.m(), level);
    EXPECT_EQ(a.pc->timer(11), period) << "level " << level;
  }
  ComputerArena a;
  a.f.g().practice = 1;
  a.pc->set_timer(11, -1);
  a.m().acc = 0;
  a.f.script_random({0.9});
  pc_decide(a.m(), 3);
  EXPECT_EQ(a.pc->timer(11), -1) << "practice: not re-armed";
  EXPECT_EQ(a.m().acc, 0);
}

TEST(Decision, FlightFollowTakesOffOnTheGroundOnlyAndLandsAtOnce) {
  ComputerArena a;
  a.at_gap(kFar);
  a.f.script_random({0.9});
  a.f.state<MainObject>(obj::o_parent_p1)->fly = 1;
  a.pc->y = 400;  // in mid-air: no take-off
  pc_decide(a.m(), 1);
  EXPECT_EQ(a.m().fly, 0);
  a.pc->y = kArenaFloor;
  pc_decide(a.m(), 1);
  EXPECT_EQ(a.m().fly, 1);
  EXPECT_EQ(a.pc->gravity, 0);
  a.pc->y = 300;
  a.f.state<MainObject>(obj::o_parent_p1)->fly = 0;
  pc_decide(a.m(), 1);
  EXPECT_EQ(a.m().fly, 0) << "lands wherever it is";
}

TEST(Decision, TheBossEventPlaysLevel3WhateverTheSetting) {
  ComputerArena a;
  a.f.g().pcdifficulty = 1;
  EXPECT_EQ(level_in_force(a.f.game), 1);
  Instance* ev = a.f.w().create(obj::o_event, 0, 0);
  EXPECT_EQ(level_in_force(a.f.game), 3);
  a.f.w().destroy(*ev);
  EXPECT_EQ(a.f.g().pcdifficulty, 1) << "the setting comes back with the event's end";
}

struct ChanceCase {
  const char* path;
  int level;
  std::vector<double> draws;
  bool success;
};

TEST(Escape, TheHurtEscapeRollsByLevel) {
  const ChanceCase cases[] = {
      {"L1: three rolls of 1/16 succeed (1/4096)", 1, {0.99, 0.99, 0.99}, true},
      {"L1: the third roll fails", 1, {0.99, 0.99, 0.5}, false},
      {"L2: two rolls of 1/16 succeed (1/256)", 2, {0.99, 0.99}, true},
      {"L2: the first roll fails", 2, {0.5, 0.99}, false},
      {"L3: 1/16 then 1/9 succeed (1/144)", 3, {0.99, 0.9}, true},
      {"L3: the 1/9 roll fails", 3, {0.99, 0.8}, false},
  };
  for (const ChanceCase& c : cases) {
    ComputerArena a;
    Instance* hurt = a.f.w().create(obj::o_pc_hurt, a.pc->x, 400);
    a.f.w().destroy(*a.pc);
    auto* src = new ScriptedSource;
    for (double d : c.draws) src->push(d);
    src->push(0);
    a.f.random.set_source(std::unique_ptr<RandomSource>(src));
    pc_hurt_block(*a.f.w().behaviour_of<HurtState>(hurt), c.level);
    EXPECT_EQ(!hurt->alive, c.success) << c.path;
    EXPECT_EQ(a.f.w().count(obj::o_pc_hurtblocktp), c.success ? 1 : 0) << c.path;
  }
}

TEST(Duel, ThePushChanceByLevel) {
  const ChanceCase cases[] = {
      {"L1 push 1/13", 1, {0.93}, true},        {"L1 no push 12/13", 1, {0.9}, false},
      {"L2 push 1/10", 2, {0.9}, true},         {"L2 no push 9/10", 2, {0.89}, false},
      {"L3 push 1/7", 3, {0.86}, true},         {"L3 no push 6/7", 3, {0.85}, false},
      {"other level: never", 5, {0.99}, false},
  };
  for (const ChanceCase& c : cases) {
    HeadlessGame f;
    f.start();
    f.g().pcdifficulty = c.level;
    f.script_random({c.draws[0]});
    EXPECT_EQ(computer_pushes_in_duel(f.game), c.success) << c.path;
  }
}

}  // namespace
}  // namespace qv::test
