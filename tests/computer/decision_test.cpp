// The computer's decision by level, with a scripted random stream: each case names the
// probability of the path it takes. A roll of chance n/d picks one of d values, the last n
// of which are 1; an action is picked from the level's list in order.
#include <gtest/gtest.h>

#include <vector>

#include "core/fighter/fight_types.h"
#include "core/globals.h"
#include "core/match/match_types.h"
#include "tests/computer/computer_fixture.h"
#include "tests/support/case_names.h"

namespace qv::test {
namespace {

// Pins the computer's choices by feeding fixed random draws and reading the keys that result. Each
// table row sets up a gap, a facing, perhaps a blast and a charging player, then calls pc_decide
// once and compares five fields. Since draws are used up in order, a row also fixes which rolls
// are made and in what sequence. The later tests cover what the table leaves out: turning, the
// decision timer, flight, the boss event, the escape from a hurt state and the push in a duel.
struct DecisionCase {
  const char* path;  // the branch taken and its probability
  int level;
  double gap;            // px between the two fighters' boxes
  bool player_charging;  // the player holds X
  std::vector<double> draws;
  // As the rows show, acc is 0 for idle, 1 for approach, 2 for retreat and 3 for charge; the
  // others are 1 when the key is pressed.
  double acc, punchkey, skillkey, shoot;
  // This and blockkey come last with defaults, so only the blast rows need to name them.
  double blast_gap = -1;  // px to a player blast, -1 none
  double blockkey = 0;
};

// GoogleTest finds this by its name and argument type and prints the path for a failed case
// instead of the struct's raw bytes.
void PrintTo(const DecisionCase& c, std::ostream* os) {
  *os << c.path;
}

class Decision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(Decision, TakesThePathOfItsDraws) {
  const DecisionCase& c = GetParam();
  ComputerArena a;
  a.at_gap(c.gap);
  // Cleared so that a 1 afterwards can come only from this decision.
  a.m().shoot = 0;
  a.m().set_facing(-1);  // toward the player
  // The blast is placed relative to the computer, so this has to follow at_gap, which moves it.
  if (c.blast_gap >= 0) a.blast_at_gap(c.blast_gap);
  a.player_holds_x(c.player_charging);
  auto* src = new ScriptedSource;
  for (double d : c.draws) src->push(d);
  src->push(0.5);  // a draw the case did not expect shows as a wrong key below
  // Ownership passes to the game's random stream here, which is why the draws are pushed through
  // src beforehand. Installing it after the setup keeps the setup from using up a draw.
  a.f.random.set_source(std::unique_ptr<RandomSource>(src));
  pc_decide(a.m(), c.level);
  EXPECT_EQ(a.m().acc, c.acc) << c.path;
  EXPECT_EQ(a.m().punchkey, c.punchkey) << c.path;
  EXPECT_EQ(a.m().skillkey, c.skillkey) << c.path;
  EXPECT_EQ(a.m().shoot, c.shoot) << c.path;
  EXPECT_EQ(a.m().blockkey, c.blockkey) << c.path;
}

// Each case's draws sit just either side of the threshold it names (hit, miss, over, under).
// Far: a gap outside every range.
constexpr double kFar = 600;
constexpr bool X = true, _ = false;  // the player holds X, or not

// clang-format off
const DecisionCase kDecisions[] = {
  // label, level, gap, player holds X, draws; then acc, punchkey, skillkey, shoot
  // acc against a charging player (idle|charge, retreat|charge, approach|charge), then the
  // blast roll, made only when acc is not charge
  {"L1 X held: idle 1/2 to 1/2, shot 1/7",         1, kFar, X, {under(1, 2), hit(1, 7)},       0, 0, 0, 1},
  {"L1 X held: charge 1/2 from 1/2, no shot roll", 1, kFar, X, {over(1, 2)},                   3, 0, 0, 0},
  {"L2 X held: retreat 1/2 to 1/2, no shot 3/4",   2, kFar, X, {under(1, 2), miss(1, 4)},      2, 0, 0, 0},
  {"L2 X held: charge 1/2 from 1/2",               2, kFar, X, {over(1, 2)},                   3, 0, 0, 0},
  {"L3 X held: approach 1/2 to 1/2, shot 1/3",     3, kFar, X, {under(1, 2), hit(1, 3)},       1, 0, 0, 1},
  {"L3 X held: charge 1/2 from 1/2",               3, kFar, X, {over(1, 2)},                   3, 0, 0, 0},
  // acc otherwise: idle 2/9, approach 4/9, retreat 1/9, charge 2/9
  {"L1 idle 2/9 to 2/9, no shot 6/7",              1, kFar, _, {under(2, 9), miss(1, 7)},      0, 0, 0, 0},
  {"L1 approach 4/9 from 2/9, shot 1/7",           1, kFar, _, {over(2, 9), hit(1, 7)},        1, 0, 0, 1},
  {"L1 approach 4/9 to 6/9",                       1, kFar, _, {under(6, 9), miss(1, 7)},      1, 0, 0, 0},
  {"L1 retreat 1/9 from 6/9",                      1, kFar, _, {over(6, 9), miss(1, 7)},       2, 0, 0, 0},
  {"L1 retreat 1/9 to 7/9",                        1, kFar, _, {under(7, 9), miss(1, 7)},      2, 0, 0, 0},
  {"L1 charge 2/9 from 7/9",                       1, kFar, _, {over(7, 9)},                   3, 0, 0, 0},
  // idle 1/8, approach 4/8, retreat 1/8, charge 2/8; level 2 faces the player here
  {"L2 idle 1/8 to 1/8, shot 1/4",                 2, kFar, _, {under(1, 8), hit(1, 4)},       0, 0, 0, 1},
  {"L2 approach 4/8 from 1/8, no shot 3/4",        2, kFar, _, {over(1, 8), miss(1, 4)},       1, 0, 0, 0},
  {"L2 approach 4/8 to 5/8",                       2, kFar, _, {under(5, 8), miss(1, 4)},      1, 0, 0, 0},
  {"L2 retreat 1/8 from 5/8",                      2, kFar, _, {over(5, 8), hit(1, 4)},        2, 0, 0, 1},
  {"L2 retreat 1/8 to 6/8",                        2, kFar, _, {under(6, 8), miss(1, 4)},      2, 0, 0, 0},
  {"L2 charge 2/8 from 6/8",                       2, kFar, _, {over(6, 8)},                   3, 0, 0, 0},
  // approach 5/8, retreat 1/8, charge 2/8
  {"L3 approach 5/8 to 5/8, no shot 2/3",          3, kFar, _, {under(5, 8), miss(1, 3)},      1, 0, 0, 0},
  {"L3 retreat 1/8 from 5/8, shot 1/3",            3, kFar, _, {over(5, 8), hit(1, 3)},        2, 0, 0, 1},
  {"L3 retreat 1/8 to 6/8",                        3, kFar, _, {under(6, 8), miss(1, 3)},      2, 0, 0, 0},
  {"L3 charge 2/8 from 6/8",                       3, kFar, _, {over(6, 8)},                   3, 0, 0, 0},
  // punch range (a first draw of 0.9: charge, no blast roll); no punch re-rolls acc from
  // idle|retreat|charge (levels 1, 2) or retreat|charge (level 3)
  {"L1 gap 47: punch 1/4",                         1, 47,   _, {0.9, hit(1, 4)},               3, 1, 0, 0},
  {"L1 gap 47: no punch 3/4, idle 1/3 to 1/3",     1, 47,   _, {0.9, miss(1, 4), under(1, 3)}, 0, 0, 0, 0},
  {"L1 gap 47: no punch, retreat 1/3 from 1/3",    1, 47,   _, {0.9, miss(1, 4), over(1, 3)},  2, 0, 0, 0},
  {"L1 gap 47: no punch, retreat 1/3 to 2/3",      1, 47,   _, {0.9, miss(1, 4), under(2, 3)}, 2, 0, 0, 0},
  {"L1 gap 47: no punch, charge 1/3 from 2/3",     1, 47,   _, {0.9, miss(1, 4), over(2, 3)},  3, 0, 0, 0},
  {"L1 gap 48: neither punch nor skill",           1, 48,   _, {0.9},                          3, 0, 0, 0},
  {"L2 gap 47: punch 1/2",                         2, 47,   _, {0.9, hit(1, 2)},               3, 1, 0, 0},
  {"L2 gap 47: no punch 1/2, idle 1/3 to 1/3",     2, 47,   _, {0.9, miss(1, 2), under(1, 3)}, 0, 0, 0, 0},
  {"L2 gap 47: no punch, retreat 1/3 from 1/3",    2, 47,   _, {0.9, miss(1, 2), over(1, 3)},  2, 0, 0, 0},
  {"L2 gap 47: no punch, retreat 1/3 to 2/3",      2, 47,   _, {0.9, miss(1, 2), under(2, 3)}, 2, 0, 0, 0},
  {"L2 gap 47: no punch, charge 1/3 from 2/3",     2, 47,   _, {0.9, miss(1, 2), over(2, 3)},  3, 0, 0, 0},
  {"L2 gap 48: neither punch nor skill",           2, 48,   _, {0.9},                          3, 0, 0, 0},
  {"L3 gap 55: punch 1/2",                         3, 55,   _, {0.9, hit(1, 2)},               3, 1, 0, 0},
  {"L3 gap 55: no punch 1/2, retreat 1/2 to 1/2",  3, 55,   _, {0.9, miss(1, 2), under(1, 2)}, 2, 0, 0, 0},
  {"L3 gap 55: no punch, charge 1/2 from 1/2",     3, 55,   _, {0.9, miss(1, 2), over(1, 2)},  3, 0, 0, 0},
  {"L3 gap 56: neither punch nor skill",           3, 56,   _, {0.9},                          3, 0, 0, 0},
  // skill range: the 3/4 case split (1 from 1/4 on), then the level's roll
  {"L1 gap 200, X held: 3/4, skill 1/2",           1, 200,  X, {0.9, hit(3, 4), hit(1, 2)},    3, 0, 1, 0},
  {"L1 gap 200, X held: 3/4, no skill 1/2",        1, 200,  X, {0.9, hit(3, 4), miss(1, 2)},   3, 0, 0, 0},
  {"L1 gap 200: 3/4 keeps the skill key",          1, 200,  _, {0.9, hit(3, 4)},               3, 0, 0, 0},
  {"L1 gap 200: the other 1/4, skill 1/3",         1, 200,  _, {0.9, miss(3, 4), hit(1, 3)},   3, 0, 1, 0},
  {"L1 gap 200: the other 1/4, no skill 2/3",      1, 200,  _, {0.9, miss(3, 4), miss(1, 3)},  3, 0, 0, 0},
  {"L1 gap 400: no skill",                         1, 400,  X, {0.9},                          3, 0, 0, 0},
  {"L2 gap 200, X held: 3/4, skill 1/2",           2, 200,  X, {0.9, hit(3, 4), hit(1, 2)},    3, 0, 1, 0},
  {"L2 gap 200, X held: 3/4, no skill 1/2",        2, 200,  X, {0.9, hit(3, 4), miss(1, 2)},   3, 0, 0, 0},
  {"L2 gap 200: the other 1/4, skill 1/3",         2, 200,  _, {0.9, miss(3, 4), hit(1, 3)},   3, 0, 1, 0},
  {"L2 gap 200: the other 1/4, no skill 2/3",      2, 200,  _, {0.9, miss(3, 4), miss(1, 3)},  3, 0, 0, 0},
  {"L2 gap 400: no skill",                         2, 400,  X, {0.9},                          3, 0, 0, 0},
  {"L3 gap 449, X held: 3/4, skill always",        3, 449,  X, {0.9, hit(3, 4)},               3, 0, 1, 0},
  {"L3 gap 449: the other 1/4, skill 1/2",         3, 449,  _, {0.9, miss(3, 4), hit(1, 2)},   3, 0, 1, 0},
  {"L3 gap 449: the other 1/4, no skill 1/2",      3, 449,  _, {0.9, miss(3, 4), miss(1, 2)},  3, 0, 0, 0},
  {"L3 gap 450: no skill",                         3, 450,  X, {0.9},                          3, 0, 0, 0},
  // blocking a close player blast: acc becomes idle
  // ... and a player blast's gap, blockkey
  {"L1 blast at 63: block 2/7",                    1, kFar, _, {0.9, hit(2, 7)},               0, 0, 0, 0, 63, 1},
  {"L1 blast at 63: no block 5/7",                 1, kFar, _, {0.9, miss(2, 7)},              3, 0, 0, 0, 63, 0},
  {"L2 blast at 63: block 2/3",                    2, kFar, _, {0.9, hit(2, 3)},               0, 0, 0, 0, 63, 1},
  {"L2 blast at 63: no block 1/3",                 2, kFar, _, {0.9, miss(2, 3)},              3, 0, 0, 0, 63, 0},
  {"L3 blast at 63: block always",                 3, kFar, _, {0.9},                          0, 0, 0, 0, 63, 1},
  {"L3 blast at 64: no block",                     3, kFar, _, {0.9},                          3, 0, 0, 0, 64, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, Decision, ::testing::ValuesIn(kDecisions),
                         NameBy<&DecisionCase::path>{});

TEST(Decision, Level2ShootsOnlyFacingThePlayerAndLevel3TurnsFirst) {
  for (int level : {2, 3}) {
    ComputerArena a;
    a.at_gap(kFar);
    a.m().set_facing(1);            // facing away: the player is on its left
    // Starting from 1 tells a skipped roll from a failed one: level 2 leaves the 1 alone, while
    // level 3 turns, rolls 0 and overwrites it.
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
    // The timer is stopped first, so a -1 after the call means that the decision did not arm it
    // again.
    a.pc->set_timer(11, -1);
    pc_decide(a.m(), level);
    EXPECT_EQ(a.pc->timer(11), period) << "level " << level;
  }
  ComputerArena a;
  a.f.g().practice = 1;
  a.pc->set_timer(11, -1);
  a.m().acc = 0;
  // In the table a first draw of 0.9 at level 3 picks charge, so acc still at 0 shows that no
  // decision was made.
  a.f.script_random({0.9});
  pc_decide(a.m(), 3);
  EXPECT_EQ(a.pc->timer(11), -1) << "practice: not re-armed";
  EXPECT_EQ(a.m().acc, 0);
}

TEST(Decision, FlightFollowTakesOffOnTheGroundOnlyAndLandsAtOnce) {
  ComputerArena a;
  a.at_gap(kFar);
  a.f.script_random({0.9});
  // The computer copies the player's fly flag, but takes off only with floor beneath it: at y 400
  // the flag is ignored, at 540 the same call sets fly and removes gravity.
  a.f.state<MainObject>(obj::o_parent_p1)->fly = 1;
  a.pc->y = 400;  // in mid-air: no take-off
  pc_decide(a.m(), 1);
  EXPECT_EQ(a.m().fly, 0);
  a.pc->y = kArenaFloor;
  pc_decide(a.m(), 1);
  EXPECT_EQ(a.m().fly, 1);
  EXPECT_EQ(a.pc->gravity, 0);
  a.pc->y = 300;
  // Landing has no such condition, so it works at y 300 as well.
  a.f.state<MainObject>(obj::o_parent_p1)->fly = 0;
  pc_decide(a.m(), 1);
  EXPECT_EQ(a.m().fly, 0) << "lands wherever it is";
}

TEST(Decision, TheBossEventPlaysLevel3WhateverTheSetting) {
  ComputerArena a;
  a.f.g().pcdifficulty = 1;
  EXPECT_EQ(level_in_force(a.f.game), 1);
  // The event's presence alone raises the answer from 1 to 3. The last check reads the stored
  // setting, which the event must not overwrite.
  Instance* ev = a.f.w().create(obj::o_event, 0, 0);
  EXPECT_EQ(level_in_force(a.f.game), 3);
  a.f.w().destroy(*ev);
  EXPECT_EQ(a.f.g().pcdifficulty, 1) << "the setting comes back with the event's end";
}

// Shared by the two tests below; the duel makes a single roll and uses only the first draw.
struct ChanceCase {
  const char* path;
  int level;
  std::vector<double> draws;
  bool success;
};

TEST(Escape, TheHurtEscapeRollsByLevel) {
  const ChanceCase cases[] = {
      {"L1: three rolls of 1/16 succeed (1/4096)", 1, {hit(1, 16), hit(1, 16), hit(1, 16)}, true},
      {"L1: the third roll fails", 1, {hit(1, 16), hit(1, 16), miss(1, 16)}, false},
      {"L2: two rolls of 1/16 succeed (1/256)", 2, {hit(1, 16), hit(1, 16)}, true},
      {"L2: the first roll fails", 2, {miss(1, 16), hit(1, 16)}, false},
      {"L3: 1/16 then 1/9 succeed (1/144)", 3, {hit(1, 16), hit(1, 9)}, true},
      {"L3: the 1/9 roll fails", 3, {hit(1, 16), miss(1, 9)}, false},
      {"L3: the 1/16 roll fails", 3, {miss(1, 16), hit(1, 9)}, false},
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
      {"L1 push 1/13", 1, {hit(1, 13)}, true},  {"L1 no push 12/13", 1, {miss(1, 13)}, false},
      {"L2 push 1/10", 2, {hit(1, 10)}, true},  {"L2 no push 9/10", 2, {miss(1, 10)}, false},
      {"L3 push 1/7", 3, {hit(1, 7)}, true},    {"L3 no push 6/7", 3, {miss(1, 7)}, false},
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
