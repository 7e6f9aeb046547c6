// The form lines 6 <-> 11, 8 <-> 25, 12 <-> 13, 20 <-> 10 and 7 <-> 16 (with 7's W down to
// fighter 1) as one table on both sides, the single forms that change into nothing, the order of
// one frame's requests, the shake of a change of form, the regeneration of 6 and 11 in a fight, and
// each of these fighters in a long headless fight against the level-3 computer.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/fight_launch.h"
#include "core/computer/levels.h"
#include "core/fighter/main_object.h"
#include "core/game.h"
#include "core/match/control.h"
#include "tests/support/form_checks.h"

namespace qv::test {
namespace {

class PairedFormEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PairedFormEdge, LeadsToItsFormWithItsEnergy) {
  expect_form_edge(GetParam());
}

using enum Press;
constexpr Side P = Side::Player;
constexpr Side C = Side::Computer;
INSTANTIATE_TEST_SUITE_P(
    Roster, PairedFormEdge,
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
        ));

// The single forms change into nothing: neither the player's Q at full energy nor W, nor the
// computer's charge key at full energy; and fighter 3's W takes even an empty fighter 3 down.
INSTANTIATE_TEST_SUITE_P(
    SingleForms, PairedFormEdge,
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
        ));

// One frame's requests on a main object hand over once, in the order combo, cast, up, down:
// a Z or an S with Q or W starts only the combo or the cast and the record stays; a Q short of
// full energy leaves W its turn; the computer's punch or cast beats its charge key at full
// energy.
TEST(PairedForms, OneFrameOfRequestsHandsOverOnceInTheirOrder) {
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
TEST(PairedForms, EveryChangeOfFormShakesTheViewByThree) {
  HeadlessGame f;
  f.game.start();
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
TEST(PairedForms, QAndWInOneFrameOnFighterSevenOnlyGoUp) {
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

// In a practice fight of fighter 6 against fighter 11 (the computer only stands), life comes
// back 15 frames into the room and every 60 frames after: +10 for the player, +15 for the
// computer, and on across the player's change to 11 and back to 6.
TEST(PairedForms, SixAndElevenRegainTenForThePlayerAndFifteenForTheComputer) {
  HeadlessGame f;
  f.game.start();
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
TEST(PairedForms, OnlySixAndElevenOfTheseFormsRegenerate) {
  HeadlessGame f;
  for (int fighter : {6, 7, 8, 10, 11, 12, 13, 16, 20, 25})
    for (Side side : kSides)
      EXPECT_EQ(f.game.fighters.regenerates(obj::main_object(fighter, side)),
                fighter == 6 || fighter == 11)
          << "fighter " << fighter;
}

class PairedFormsFight : public ::testing::TestWithParam<int> {};

TEST_P(PairedFormsFight, KeepsOneStateObjectASideFor5000Frames) {
  expect_one_state_object_a_side(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Roster, PairedFormsFight,
                         ::testing::Values(6, 7, 8, 10, 11, 12, 13, 16, 20, 25),
                         [](const auto& info) { return "fighter" + std::to_string(info.param); });

}  // namespace
}  // namespace qv::test
