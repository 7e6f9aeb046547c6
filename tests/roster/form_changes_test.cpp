// Changes of form: every edge of the form lines (6 <-> 11, 8 <-> 25, 12 <-> 13, 20 <-> 10,
// 7 <-> 16, 14 -> 15 -> 24, 43 -> 44 -> 4 -> 22, 18 <-> 26 and the long line from 30 up to 16)
// and of the single forms as tables on both sides, the order of one frame's requests, the
// shake of a change of form, the long line walked up and down, and fighter 24's poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/fight_launch.h"
#include "core/computer/levels.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_registration.h"
#include "core/fighter/main_object.h"
#include "core/match/control.h"
#include "core/match/match_types.h"
#include "roster/roster.h"
#include "tests/support/form_checks.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

constexpr double kFloor = 540;

class FormEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FormEdge, LeadsToItsFormWithItsEnergy) {
  expect_form_edge(GetParam());
}

using enum Press;

constexpr Side P = Side::Player;

constexpr Side C = Side::Computer;

INSTANTIATE_TEST_SUITE_P(
    PairedLines, FormEdge,
    ::testing::Values(
        // clang-format off
        //       from side key    energy  → to  energy after
        EdgeCase{ 6, P, Q,     kFull,     11,   0},
        EdgeCase{ 6, P, Q,     kShort,     6,   kSame},
        EdgeCase{ 6, P, W,     100,        6,   kSame},
        EdgeCase{11, P, W,     100,        6,   kSame},
        EdgeCase{11, P, W,     0,          6,   kSame},
        EdgeCase{11, P, Q,     kFull,     11,   kSame},
        EdgeCase{ 8, P, Q,     kFull,     25,   0},
        EdgeCase{ 8, P, Q,     kShort,     8,   kSame},
        EdgeCase{ 8, P, W,     100,        8,   kSame},
        EdgeCase{25, P, W,     100,        8,   kSame},
        EdgeCase{25, P, Q,     kFull,     25,   kSame},
        EdgeCase{12, P, Q,     kFull,     13,   0},
        EdgeCase{12, P, Q,     kShort,    12,   kSame},
        EdgeCase{12, P, W,     100,       12,   kSame},
        EdgeCase{13, P, W,     100,       12,   kSame},
        EdgeCase{13, P, Q,     kFull,     13,   kSame},
        EdgeCase{20, P, Q,     kFull,     10,   0},
        EdgeCase{20, P, Q,     kShort,    20,   kSame},
        EdgeCase{20, P, W,     100,       20,   kSame},
        EdgeCase{10, P, W,     100,       20,   kSame},
        EdgeCase{10, P, Q,     kFull,     10,   kSame},
        EdgeCase{ 7, P, Q,     kFull,     16,   0},
        EdgeCase{ 7, P, Q,     kShort,     7,   kSame},
        EdgeCase{ 7, P, W,     100,        1,   kSame},  // the line's foot, not fighter 37
        EdgeCase{ 7, P, W,     0,          1,   kSame},
        EdgeCase{16, P, W,     100,        7,   kSame},
        EdgeCase{16, P, Q,     kFull,     16,   kSame},
        // The computer goes up on its charge key at full energy and never down.
        EdgeCase{ 6, C, KiKey, kFull,     11,   0},
        EdgeCase{ 6, C, KiKey, kShort,     6,   kSame},
        EdgeCase{11, C, KiKey, kFull,     11,   kSame},
        EdgeCase{11, C, W,     100,       11,   kSame},
        EdgeCase{ 8, C, KiKey, kFull,     25,   0},
        EdgeCase{ 8, C, KiKey, kShort,     8,   kSame},
        EdgeCase{25, C, KiKey, kFull,     25,   kSame},
        EdgeCase{25, C, W,     100,       25,   kSame},
        EdgeCase{12, C, KiKey, kFull,     13,   0},
        EdgeCase{12, C, KiKey, kShort,    12,   kSame},
        EdgeCase{13, C, KiKey, kFull,     13,   kSame},
        EdgeCase{13, C, W,     100,       13,   kSame},
        EdgeCase{20, C, KiKey, kFull,     10,   0},
        EdgeCase{20, C, KiKey, kShort,    20,   kSame},
        EdgeCase{10, C, KiKey, kFull,     10,   kSame},
        EdgeCase{10, C, W,     100,       10,   kSame},
        EdgeCase{ 7, C, KiKey, kFull,     16,   0},
        EdgeCase{ 7, C, KiKey, kShort,     7,   kSame},
        EdgeCase{ 7, C, W,     100,        7,   kSame},
        EdgeCase{16, C, KiKey, kFull,     16,   kSame},
        EdgeCase{16, C, W,     100,       16,   kSame}  // clang-format on
        ),
    edge_case_name);

// The single forms change into nothing: neither the player's Q at full energy nor W, nor the
// computer's charge key at full energy; and fighter 3's W takes even an empty fighter 3 down.
INSTANTIATE_TEST_SUITE_P(
    SingleForms, FormEdge,
    ::testing::Values(
        // clang-format off
        //       from side key    energy  → to  energy after
        EdgeCase{ 2, P, Q,     kFull,      2,   kSame},
        EdgeCase{ 2, P, W,     100,        2,   kSame},
        EdgeCase{ 2, C, KiKey, kFull,      2,   kSame},
        EdgeCase{ 5, P, Q,     kFull,      5,   kSame},
        EdgeCase{ 5, P, W,     100,        5,   kSame},
        EdgeCase{ 5, C, KiKey, kFull,      5,   kSame},
        EdgeCase{ 9, P, Q,     kFull,      9,   kSame},
        EdgeCase{ 9, P, W,     100,        9,   kSame},
        EdgeCase{ 9, C, KiKey, kFull,      9,   kSame},
        EdgeCase{17, P, Q,     kFull,     17,   kSame},
        EdgeCase{17, P, W,     100,       17,   kSame},
        EdgeCase{17, C, KiKey, kFull,     17,   kSame},
        EdgeCase{19, P, Q,     kFull,     19,   kSame},
        EdgeCase{19, P, W,     100,       19,   kSame},
        EdgeCase{19, C, KiKey, kFull,     19,   kSame},
        EdgeCase{ 3, P, W,     0,         21,   kSame}  // clang-format on
        ),
    edge_case_name);

INSTANTIATE_TEST_SUITE_P(
    FormLines, FormEdge,
    ::testing::Values(
        // clang-format off
        //       from side key    energy  → to  energy after
        EdgeCase{14, P, Q,     kFull,     15,   0},
        EdgeCase{14, P, Q,     kShort,    14,   kSame},
        EdgeCase{14, P, W,     100,       14,   kSame},
        EdgeCase{15, P, Q,     kFull,     24,   0},
        EdgeCase{15, P, W,     100,       14,   kSame},
        EdgeCase{24, P, W,     100,       15,   kSame},
        EdgeCase{24, P, Q,     kFull,     24,   kSame},
        EdgeCase{43, P, Q,     kFull,     44,   0},
        EdgeCase{43, P, W,     100,       43,   kSame},
        EdgeCase{44, P, Q,     kFull,      4,   0},
        EdgeCase{44, P, Q,     kShort,    44,   kSame},
        EdgeCase{44, P, W,     100,       43,   kSame},
        EdgeCase{ 4, P, Q,     kFull,     22,   0},
        EdgeCase{ 4, P, W,     0,         44,   kSame},
        EdgeCase{22, P, W,     100,        4,   kSame},
        EdgeCase{22, P, Q,     kFull,     22,   kSame},
        EdgeCase{18, P, Q,     kFull,     26,   0},
        EdgeCase{18, P, W,     100,       18,   kSame},
        EdgeCase{26, P, W,     100,       18,   kSame},
        EdgeCase{26, P, Q,     kFull,     26,   kSame},
        // The computer goes up on its charge key at full energy and never down.
        EdgeCase{14, C, KiKey, kFull,     15,   0},
        EdgeCase{14, C, KiKey, kShort,    14,   kSame},
        EdgeCase{15, C, KiKey, kFull,     15,   kSame},
        EdgeCase{24, C, KiKey, kFull,     24,   kSame},
        EdgeCase{43, C, KiKey, kFull,     44,   0},
        EdgeCase{44, C, KiKey, kFull,      4,   0},
        EdgeCase{ 4, C, KiKey, kFull,     22,   0},
        EdgeCase{ 4, C, W,     100,        4,   kSame},
        EdgeCase{22, C, KiKey, kFull,     22,   kSame},
        EdgeCase{18, C, KiKey, kFull,     26,   0},
        EdgeCase{26, C, KiKey, kFull,     26,   kSame},
        EdgeCase{26, C, W,     100,       26,   kSame}  // clang-format on
        ),
    edge_case_name);

// The long line's forms on both sides, the single forms 38 and 39, whose computer side alone
// rises into fighter 7, and the single forms 40 to 42, which never change on either side.
INSTANTIATE_TEST_SUITE_P(
    LongLine, FormEdge,
    ::testing::Values(
        // clang-format off
        //       from side key    energy  → to  energy after
        EdgeCase{30, P, Q,     kFull,     31,   0},
        EdgeCase{30, P, Q,     kShort,    30,   kSame},
        EdgeCase{30, P, W,     100,       30,   kSame},
        EdgeCase{31, P, W,     0,         30,   kSame},
        EdgeCase{31, P, Q,     kFull,     33,   0},
        EdgeCase{31, P, Q,     kShort,    31,   kSame},
        EdgeCase{33, P, W,     100,       31,   kSame},
        EdgeCase{33, P, Q,     kFull,     34,   0},
        EdgeCase{34, P, W,     100,       33,   kSame},
        EdgeCase{34, P, Q,     kFull,     35,   0},
        EdgeCase{35, P, Q,     kFull,     32,   0},
        EdgeCase{35, P, W,     100,       34,   kSame},
        EdgeCase{32, P, W,     100,       35,   kSame},
        EdgeCase{32, P, Q,     kFull,     36,   0},
        EdgeCase{36, P, Q,     kShort,    36,   kSame},
        EdgeCase{37, P, Q,     kShort,    37,   kSame},
        EdgeCase{38, P, Q,     kFull,     38,   kSame},
        EdgeCase{38, P, W,     100,       38,   kSame},
        EdgeCase{39, P, Q,     kFull,     39,   kSame},
        EdgeCase{39, P, W,     100,       39,   kSame},
        EdgeCase{30, C, KiKey, kFull,     31,   0},
        EdgeCase{30, C, KiKey, kShort,    30,   kSame},
        EdgeCase{31, C, KiKey, kFull,     33,   0},
        EdgeCase{33, C, KiKey, kFull,     34,   0},
        EdgeCase{34, C, KiKey, kFull,     35,   0},
        EdgeCase{35, C, KiKey, kFull,     32,   0},
        EdgeCase{32, C, KiKey, kFull,     36,   0},
        EdgeCase{36, C, KiKey, kFull,      1,   0},
        EdgeCase{ 1, C, KiKey, kFull,     37,   0},
        EdgeCase{37, C, KiKey, kFull,      7,   0},
        EdgeCase{37, C, KiKey, kShort,    37,   kSame},
        EdgeCase{36, C, W,     100,       36,   kSame},
        EdgeCase{37, C, W,     100,       37,   kSame},
        EdgeCase{31, C, W,     100,       31,   kSame},
        EdgeCase{38, C, KiKey, kFull,      7,   0},
        EdgeCase{38, C, KiKey, kShort,    38,   kSame},
        EdgeCase{39, C, KiKey, kFull,      7,   0},
        EdgeCase{39, C, KiKey, kShort,    39,   kSame},
        EdgeCase{39, C, W,     100,       39,   kSame},
        EdgeCase{40, P, Q,     kFull,     40,   kSame},
        EdgeCase{40, P, W,     100,       40,   kSame},
        EdgeCase{40, C, KiKey, kFull,     40,   kSame},
        EdgeCase{41, P, Q,     kFull,     41,   kSame},
        EdgeCase{41, P, W,     100,       41,   kSame},
        EdgeCase{41, C, KiKey, kFull,     41,   kSame},
        EdgeCase{42, P, Q,     kFull,     42,   kSame},
        EdgeCase{42, P, W,     100,       42,   kSame},
        EdgeCase{42, C, KiKey, kFull,     42,   kSame}  // clang-format on
        ),
    edge_case_name);

// One frame's requests on a main object hand over once, in the order combo, cast, up, down:
// a Z or an S with Q or W starts only the combo or the cast and the record stays; a Q short of
// full energy leaves W its turn; the computer's punch or cast beats its charge key at full
// energy.
TEST(FormChanges, OneFrameOfRequestsHandsOverOnceInTheirOrder) {
  enum class Ask { Z, S, Punch, Skill };
  struct Case {
    int fighter;
    Side side;
    std::vector<int> keys;   // the player's, pressed together; or none for the computer's
    std::optional<Ask> ask;  // the combo or cast asked for with them, if any
    int energy;              // kFull or kShort
    int to;                  // 0: the combo or cast asked for; else the form afterwards
  };
  using enum Ask;
  // clang-format off
  const Case cases[] = {
  //  fighter side keys                  asked  energy  -> form
      { 3, P,  {key::kW},             Z,     kFull,     0},
      {11, P,  {key::kW},             Z,     kFull,     0},
      {11, P,  {key::kW},             S,     kFull,     0},
      {16, P,  {key::kW},             S,     kFull,     0},
      { 7, P,  {key::kQ, key::kW},    S,     kFull,     0},
      { 6, P,  {key::kQ},             S,     kFull,     0},
      {20, P,  {key::kQ},             Z,     kFull,     0},
      { 4, P,  {key::kQ, key::kW},    {},    kShort,   44},
      { 7, P,  {key::kQ, key::kW},    {},    kShort,    1},
      {15, P,  {key::kQ, key::kW},    {},    kShort,   14},
      {21, C,  {},                    Punch, kFull,     0},
      { 4, C,  {},                    Punch, kFull,     0},
      { 8, C,  {},                    Punch, kFull,     0},
      { 7, C,  {},                    Skill, kFull,     0},
      { 6, C,  {},                    Skill, kFull,     0},
  };
  // clang-format on
  for (const Case& c : cases) {
    HeadlessGame f;
    f.start_arena();
    scr_fighter_stats(f.game, c.fighter, c.side);
    f.g().pcdifficulty = 1;  // the computer's step script acts on its keys
    const bool player = c.side == Side::Player;
    Instance* foe = f.w().create(obj::main_object(1, other_side(c.side)), player ? 900 : 300, 540);
    Instance* me = f.w().create(obj::main_object(c.fighter, c.side), 600, 540);
    // No computer decision: neither a computer opponent acts nor one overwrites the keys set here.
    foe->set_timer(11, -1);
    me->set_timer(11, -1);
    f.run(1);
    SideRecord r = side_record(f.g(), c.side);
    r.ki = r.maxki + c.energy;
    const double energy = r.ki;
    std::vector<int> keys = c.keys;
    if (c.ask == Z) keys.push_back(key::kZ);
    if (c.ask == S) keys.push_back(key::kS);
    auto* m = f.w().behaviour_of<MainObject>(me);
    if (!player) {
      m->acc = kAccCharge;  // the charge key is set
      m->punchkey = c.ask == Punch ? 1 : 0;
      m->skillkey = c.ask == Skill ? 1 : 0;
    }
    for (int k : keys) f.w().input().key_event(k, true);
    f.run(1);
    const std::string what =
        "fighter " + std::to_string(c.fighter) + " side " + std::to_string(side_number(c.side));
    const TypeId was = obj::main_object(c.fighter, c.side);
    const bool combo = c.ask == Z || c.ask == Punch;
    const TypeId want = c.to != 0 ? obj::main_object(c.to, c.side)
                        : combo   ? obj::combo_object(c.fighter, c.side, 1)
                                  : side_rules(c.side).cast;
    ASSERT_EQ(f.w().count(side_rules(c.side).parent), 1) << what;
    EXPECT_EQ(f.w().first(side_rules(c.side).parent)->type, want) << what;
    EXPECT_EQ(r.obj, c.to != 0 ? want : was) << what << ": the record";
    // Not emptied by a change of form: the way down keeps the energy, a combo costs none and a
    // cast its cost alone (the computer's charge of this frame comes first).
    const double left = c.to != 0 || combo ? energy : energy - r.skill1cost;
    if (player) {
      EXPECT_DOUBLE_EQ(r.ki, left) << what;
    } else {
      EXPECT_GE(r.ki, left) << what;
      EXPECT_LE(r.ki, left + 1) << what;
    }
  }
}

// A change of form shakes the view by 3 degrees, one less each frame after: the player's way up
// and way down and the computer's way up alike.
TEST(FormChanges, EveryChangeOfFormShakesTheViewByThree) {
  HeadlessGame f;
  f.start();
  ASSERT_TRUE(launch_fight(f.game, FightRequest{6, 6, "rm_map_2", 3}));
  f.g().pcdifficulty = 0;  // no level plays: the computer's charge key stays as set here
  f.run(180);              // past the start banner
  auto* control = f.w().first_behaviour<Control>(obj::o_control);
  ASSERT_NE(control, nullptr);
  Globals& g = f.g();
  const auto angles_after = [&](int k) {
    if (k == key::kX) {
      g.pcki = g.pcmaxki;
      f.state<MainObject>(obj::o_parent_pc)->kikey = 1;
    } else {
      g.p1ki = g.p1maxki;
      f.w().input().key_event(k, true);
    }
    f.run(1);
    f.w().input().key_event(k, false);
    std::vector<double> angles;
    for (int n = 0; n < 4; ++n) {
      f.run(1);
      angles.push_back(std::fabs(f.w().view().angle));
    }
    return angles;
  };
  const std::vector<double> falling{3, 2, 1, 0};
  EXPECT_EQ(angles_after(key::kQ), falling) << "the player's way up";
  EXPECT_EQ(g.p1obj, obj::main_object(11, Side::Player));
  EXPECT_EQ(angles_after(key::kW), falling) << "the player's way down";
  EXPECT_EQ(g.p1obj, obj::main_object(6, Side::Player));
  EXPECT_EQ(angles_after(key::kX), falling) << "the computer's way up";
  EXPECT_EQ(g.pcobj, obj::main_object(11, Side::Computer));
}

// Q is tested before W, and one hand-over a frame: on fighter 7 both at full energy only go up.
TEST(FormChanges, QAndWInOneFrameOnFighterSevenOnlyGoUp) {
  HeadlessGame f;
  f.start_arena();
  scr_fighter_stats(f.game, 7, Side::Player);
  f.w().create(obj::main_object(7, Side::Player), 600, 540);
  f.run(1);
  f.g().p1ki = f.g().p1maxki;
  f.w().input().key_event(key::kQ, true);
  f.w().input().key_event(key::kW, true);
  f.run(1);
  EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::main_object(16, Side::Player));
  EXPECT_EQ(f.g().p1ki, 0);
}

// The long line 30 -> 31 -> 33 -> 34 -> 35 -> 32 -> 36 -> 1 -> 37 -> 7 -> 16 walked by one
// player form: up with Q from its foot to its top, then down with W, which leaves fighter 37
// out (fighter 7 goes down to fighter 1). Q needs the form's maximum - 2 and empties the energy;
// W takes any energy and keeps it. Each form makes its own overlay and takes the old one away.
TEST(FormChanges, TheLongLineWalkedUpWithQAndDownWithW) {
  struct Walk {
    int form;
    Press press;
    int energy;  // absolute, or kFull / kShort
    int to;
    int after;  // or kSame
  };
  using enum Press;
  // clang-format off
  constexpr Walk kWalk[] = {
  //  form key energy  -> form energy after
      {30, Q,  kFull,     31,  0},
      {31, Q,  kFull,     33,  0},
      {33, Q,  kFull,     34,  0},
      {34, Q,  kFull,     35,  0},
      {35, Q,  kFull,     32,  0},
      {32, Q,  kFull,     36,  0},
      {36, Q,  kShort,    36,  kSame},
      {36, Q,  kFull,      1,  0},
      { 1, Q,  kFull,     37,  0},
      {37, Q,  kFull,      7,  0},
      { 7, Q,  kFull,     16,  0},
      {16, Q,  kFull,     16,  kSame},  // the top
      {16, W,  0,          7,  kSame},
      { 7, W,  50,         1,  kSame},
      { 1, W,  120,       36,  kSame},
      {36, W,  kFull,     32,  kSame},
      {32, W,  10,        35,  kSame},
      {35, W,  10,        34,  kSame},
      {34, W,  10,        33,  kSame},
      {33, W,  10,        31,  kSame},
      {31, W,  10,        30,  kSame},
      {30, W,  10,        30,  kSame},  // the foot
  };
  // clang-format on
  HeadlessGame f;
  f.start_arena();
  scr_fighter_stats(f.game, 30, Side::Player);
  f.w().create(obj::main_object(30, Side::Player), 600, kFloor);
  f.run(1);
  for (const Walk& w : kWalk) {
    const std::string row = "from " + std::to_string(w.form);
    ASSERT_EQ(f.w().first(obj::o_parent_p1)->type, obj::main_object(w.form, Side::Player)) << row;
    const double energy = w.energy >= 0 ? w.energy : f.g().p1maxki + w.energy;
    f.g().p1ki = energy;
    const int k = w.press == Q ? key::kQ : key::kW;
    f.w().input().key_event(k, true);
    f.run(1);
    f.w().input().key_event(k, false);
    f.run(1);
    EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::main_object(w.to, Side::Player)) << row;
    EXPECT_EQ(f.g().p1obj, obj::main_object(w.to, Side::Player)) << row;
    EXPECT_DOUBLE_EQ(f.g().p1ki, w.after == kSame ? energy : w.after) << row;
    const SpriteId overlay = lightning_of(w.to);
    ASSERT_EQ(f.w().count(obj::o_p1_rayos), overlay == kNone ? 0 : 1) << row;
    if (overlay != kNone) {
      EXPECT_EQ(f.w().first(obj::o_p1_rayos)->sprite_index, overlay) << row;
    }
  }
}

// Q is tested before W, and one hand-over a frame: both at full energy only go up; short of it,
// the up block does nothing and W goes down.
TEST(FormChanges, QAndWInOneFrameGoUpAtFullEnergyAndDownShortOfIt) {
  struct Line {
    int from, up, down;
  };
  for (auto [from, up, down] :
       {Line{15, 24, 14}, Line{44, 4, 43}, Line{4, 22, 44}, Line{31, 33, 30}, Line{36, 1, 32},
        Line{1, 37, 36}, Line{37, 7, 1}}) {
    for (bool full : {true, false}) {
      HeadlessGame f;
      f.start_arena();
      scr_fighter_stats(f.game, from, Side::Player);
      f.w().create(obj::main_object(from, Side::Player), 600, kFloor);
      f.run(1);
      const double energy = full ? f.g().p1maxki : f.g().p1maxki - 3;
      f.g().p1ki = energy;
      f.w().input().key_event(key::kQ, true);
      f.w().input().key_event(key::kW, true);
      f.run(1);
      EXPECT_EQ(f.w().first(obj::o_parent_p1)->type,
                obj::main_object(full ? up : down, Side::Player))
          << "from " << from << (full ? " at full energy" : " short of it");
      EXPECT_EQ(f.g().p1ki, full ? 0 : energy);
    }
  }
}

// The punch and the cast hand over before the down block runs: W in their frame changes nothing.
TEST(FormChanges, ZOrSInTheFrameOfAWKeepsTheForm) {
  for (int from : {26, 31, 44}) {
    for (int k : {key::kZ, key::kS}) {
      HeadlessGame f;
      f.start_arena();
      scr_fighter_stats(f.game, from, Side::Player);
      f.w().create(obj::main_object(from, Side::Player), 600, kFloor);
      f.run(1);
      f.g().p1ki = f.g().p1maxki;
      f.w().input().key_event(k, true);
      f.w().input().key_event(key::kW, true);
      f.run(1);
      const TypeId want =
          k == key::kZ ? obj::combo_object(from, Side::Player, 1) : obj::o_p1_skill1_cast;
      EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, want) << "from " << from;
      EXPECT_EQ(f.w().count(obj::o_parent_p1), 1);
      EXPECT_EQ(f.g().p1obj, obj::main_object(from, Side::Player)) << "from " << from;
    }
  }
}

// The blocks do not look at `move`: W under the start banner changes the form, keeps the energy,
// and the banner holds the new main object until it lets the fight begin at its frame 170.
TEST(FormChanges, WUnderTheStartBannerChangesFormAndTheBannerHoldsTheNewOne) {
  for (auto [from, to] :
       {std::pair{26, 18}, std::pair{31, 30}, std::pair{44, 43}, std::pair{37, 1}}) {
    HeadlessGame f;
    f.start();
    ASSERT_TRUE(launch_fight(f.game, FightRequest{from, 1, "rm_map_2", 2}));
    f.run(20);
    f.g().p1ki = 37;
    f.w().input().key_event(key::kW, true);
    f.run(1);
    f.w().input().key_event(key::kW, false);
    EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::main_object(to, Side::Player)) << from;
    EXPECT_EQ(f.g().p1ki, 37) << from;
    int frame = 21;
    while (f.state(obj::o_parent_p1)->move == 0 && frame < 400) f.run(1), ++frame;
    EXPECT_EQ(frame, 170) << "from " << from;
    EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::main_object(to, Side::Player)) << from;
  }
}

// Fighter 24 shows its left-facing set from the Step after a turn, on both sides; one dead pose.
TEST(FormChanges, XandorsPosesFollowItsFacingOnBothSides) {
  for (Side side : kSides) {
    HeadlessGame f;
    f.start_arena();
    f.g().pcdifficulty = 0;
    scr_fighter_stats(f.game, 24, side);
    Instance* me = f.w().create(obj::main_object(24, side), 600, kFloor);
    auto* m = f.w().behaviour_of<MainObject>(me);
    f.run(1);
    EXPECT_EQ(m->sprstand, spr::s_xandor_stand_r);
    me->image_xscale = -1;
    f.run(1);
    EXPECT_EQ(m->sprstand, spr::s_xandor_stand_l);
    EXPECT_EQ(m->sprmove, spr::s_xandor_move_l);
    EXPECT_EQ(m->sprblock, spr::s_xandor_block_l);
    EXPECT_EQ(m->sprdead, spr::s_xandor_dead);
  }
}

// Only the computer's 38 and 39 have a way up, on the charge key into fighter 7; the player's
// have no form change at all.
TEST(FormChanges, OnlyTheComputersLothmarAndMavrenRise) {
  HeadlessGame f;
  for (const FighterDef* def : {&kLothmar, &kMavren}) {
    const FighterRow& data = *f.fighters().row(def->number);
    EXPECT_TRUE(side_main_object(*def, data, Side::Player).edges.empty()) << def->number;
    const MainObjectRow pc = side_main_object(*def, data, Side::Computer);
    ASSERT_EQ(pc.edges.size(), 1u) << def->number;
    EXPECT_EQ(pc.edges[0].key, TransformEdge::Key::KiKey);
    EXPECT_EQ(pc.edges[0].target_object, obj::main_object(7, Side::Computer));
    EXPECT_TRUE(pc.edges[0].needs_full_energy);
  }
}

}  // namespace
}  // namespace qv::test
