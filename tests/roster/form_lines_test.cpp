// The form changes of the lines 14 -> 15 -> 24, 43 -> 44 -> 4 -> 22, 18 <-> 26 and the long line
// from 30 up to 16 as tables on both sides, the long line walked up and down by one form, fighter
// 24's facing-dependent poses, the regenerating forms, and each of these fighters in a long
// headless fight against the level-3 computer.
#include <gtest/gtest.h>

#include <string>

#include "app/fight_launch.h"
#include "core/fighter/main_object.h"
#include "core/game.h"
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
    Roster, FormEdge,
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
        ));

// The long line's forms on both sides, the single forms 38 and 39, whose computer side alone
// rises into fighter 7, and the single forms 40 to 42, which never change on either side.
INSTANTIATE_TEST_SUITE_P(
    RosterFive, FormEdge,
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
        ));

// The long line 30 -> 31 -> 33 -> 34 -> 35 -> 32 -> 36 -> 1 -> 37 -> 7 -> 16 walked by one
// player form: up with Q from its foot to its top, then down with W, which leaves fighter 37
// out (fighter 7 goes down to fighter 1). Q needs the form's maximum - 2 and empties the energy;
// W takes any energy and keeps it. Each form makes its own overlay and takes the old one away.
TEST(FormLines, TheLongLineWalkedUpWithQAndDownWithW) {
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
TEST(FormLines, QAndWInOneFrameGoUpAtFullEnergyAndDownShortOfIt) {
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
TEST(FormLines, ZOrSInTheFrameOfAWKeepsTheForm) {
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
TEST(FormLines, WUnderTheStartBannerChangesFormAndTheBannerHoldsTheNewOne) {
  for (auto [from, to] :
       {std::pair{26, 18}, std::pair{31, 30}, std::pair{44, 43}, std::pair{37, 1}}) {
    HeadlessGame f;
    f.game.start();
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
TEST(FormLines, XandorsPosesFollowItsFacingOnBothSides) {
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

// Fighters 14 and 15 regain life in a fight, fighter 24 does not: the regeneration goes on
// across 14 <-> 15 and stops at 24.
TEST(FormLines, FourteenAndFifteenRegenerateTwentyFourDoesNot) {
  HeadlessGame f;
  for (Side side : kSides) {
    EXPECT_TRUE(f.game.fighters.regenerates(obj::main_object(14, side)));
    EXPECT_TRUE(f.game.fighters.regenerates(obj::main_object(15, side)));
    EXPECT_FALSE(f.game.fighters.regenerates(obj::main_object(24, side)));
  }
}

// Each fighter on both sides for 5,000 frames of a map room against the level-3 computer, the
// player walking, jumping, punching, shooting and changing form in a fixed pattern: never two
// state objects of a side, never none. Neither side is let to lose, so every form and the
// computer's changes of form get their turn.
class FormLineFight : public ::testing::TestWithParam<int> {};

TEST_P(FormLineFight, KeepsOneStateObjectASideFor5000Frames) {
  expect_one_state_object_a_side(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Roster, FormLineFight,
                         ::testing::Values(4, 14, 15, 18, 22, 24, 26, 30, 31, 32, 33, 34, 35, 36,
                                           37, 38, 39, 43, 44),
                         [](const auto& info) { return "fighter" + std::to_string(info.param); });

}  // namespace
}  // namespace qv::test
