// Fighters 9, 17, 19, 23, 27, 28, 29, 40, 41 and 42: each chain on both sides frame by frame,
// each step's hit, fighter 9's colour flash, fighter 17's per-side volley sound, the intros of
// 27 and 28 and fighter 40's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/fight_launch.h"
#include "core/fighter/projectile.h"
#include "core/fighter_data.h"
#include "tests/support/energy_objects.h"
#include "tests/support/roster_checks.h"

namespace qv::test {
namespace {

using namespace std::string_literals;

class RosterThreeChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(RosterThreeChain, RunsOnTheFramesOfItsRowsOnBothSides) {
  expect_whole_chain(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    RosterThree, RosterThreeChain,
    ::testing::Values(
        // Dashes of 13 and 21 frames, the flashing teleport strike's 18 and the shot's 21: 73.
        ChainCase{9,
                  "istvar",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {13, "#2"},
                   {14, "dash"},
                   {18, "window"},
                   {34, "#3"},
                   {35, "dash"},
                   {35, "teleport"},
                   {39, "window"},
                   {52, "#4"},
                   {53, "shot"},
                   {57, "window"},
                   {73, "main"}}},
        // Dashes of 16, 16, 16 and 26 frames, then fifteen shots 2 frames apart and the end at
        // 46: 120.
        ChainCase{17,
                  "quenvol",
                  {{0, "#1"},      {1, "dash"},    {5, "window"}, {16, "#2"},     {17, "dash"},
                   {21, "window"}, {32, "#3"},     {33, "dash"},  {37, "window"}, {48, "#4"},
                   {49, "dash"},   {53, "window"}, {74, "#5"},    {75, "shot"},   {77, "shot"},
                   {79, "window"}, {79, "shot"},   {81, "shot"},  {83, "shot"},   {85, "shot"},
                   {87, "shot"},   {89, "shot"},   {91, "shot"},  {93, "shot"},   {95, "shot"},
                   {97, "shot"},   {99, "shot"},   {101, "shot"}, {103, "shot"},  {120, "main"}}},
        // Four dashes of 17 frames, six shots 4 frames apart and the end at 45: 113.
        ChainCase{19, "sevrin", {{0, "#1"},      {1, "dash"},    {5, "window"},  {17, "#2"},
                                 {18, "dash"},   {22, "window"}, {34, "#3"},     {35, "dash"},
                                 {39, "window"}, {51, "#4"},     {52, "dash"},   {56, "window"},
                                 {68, "#5"},     {69, "shot"},   {73, "window"}, {73, "shot"},
                                 {77, "shot"},   {81, "shot"},   {85, "shot"},   {89, "shot"},
                                 {113, "main"}}},
        // 17 + 17 + 21, the wind-up strike's 22 (jump 64 ahead and 156 up at 6) and the volley's
        // 45 with shots from 15: 122.
        ChainCase{23, "wexton", {{0, "#1"},        {1, "dash"},    {5, "window"},  {17, "#2"},
                                 {18, "dash"},     {22, "window"}, {34, "#3"},     {35, "dash"},
                                 {39, "window"},   {55, "#4"},     {60, "window"}, {61, "dash"},
                                 {61, "teleport"}, {61, "live"},   {77, "#5"},     {82, "window"},
                                 {92, "shot"},     {95, "shot"},   {98, "shot"},   {101, "shot"},
                                 {104, "shot"},    {122, "main"}}},
        // Four dashes of 17; the teleport strike jumps and turns at 1, swaps to its looping
        // picture when the first (5 pictures) has played out, 12 frames later (live and
        // dashing from then on, live again every 11-frame loop of 4 pictures) and ends at 47;
        // the shot leaves at 16 and ends at 32: 147.
        ChainCase{27,
                  "aldmoor",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {17, "#2"},
                   {18, "dash"},
                   {22, "window"},
                   {34, "#3"},
                   {35, "dash"},
                   {39, "window"},
                   {51, "#4"},
                   {52, "dash"},
                   {56, "window"},
                   {68, "#5"},
                   {69, "teleport"},
                   {69, "turn"},
                   {73, "window"},
                   {80, "dash"},
                   {80, "live"},
                   {80, "sprite "s + std::to_string(spr::s_aldmoor_combo5b)},
                   {80, "reland"},
                   {91, "reland"},
                   {102, "reland"},
                   {113, "reland"},
                   {115, "#6"},
                   {120, "window"},
                   {131, "shot"},
                   {147, "main"}}},
        // Three dashes of 17; the teleport strike jumps 70 ahead and 120 up, turns and is live
        // at 1, dashes back at 5 and ends at 21: 72.
        ChainCase{28,
                  "bextor",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {17, "#2"},
                   {18, "dash"},
                   {22, "window"},
                   {34, "#3"},
                   {35, "dash"},
                   {39, "window"},
                   {51, "#4"},
                   {52, "teleport"},
                   {52, "turn"},
                   {52, "live"},
                   {56, "dash"},
                   {56, "window"},
                   {72, "main"}}},
        // 17 + 17 + 26; the teleport strike jumps at 1 and strikes forward, live, at 6, ending at
        // 22; the last dash's 17: 99.
        ChainCase{29,
                  "cyrell",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {17, "#2"},
                   {18, "dash"},
                   {22, "window"},
                   {34, "#3"},
                   {35, "dash"},
                   {39, "window"},
                   {60, "#4"},
                   {61, "teleport"},
                   {65, "window"},
                   {66, "dash"},
                   {66, "live"},
                   {82, "#5"},
                   {83, "dash"},
                   {87, "window"},
                   {99, "main"}}},
        // Three dashes of 16; the teleport strike jumps live at 1, dashes at 6, ends at 21: 69.
        ChainCase{40,
                  "nerrick",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {16, "#2"},
                   {17, "dash"},
                   {21, "window"},
                   {32, "#3"},
                   {33, "dash"},
                   {37, "window"},
                   {48, "#4"},
                   {49, "teleport"},
                   {49, "live"},
                   {53, "window"},
                   {54, "dash"},
                   {69, "main"}}},
        // Four dashes of 13 and the finisher's 19: 71.
        ChainCase{41,
                  "ostrel",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {13, "#2"},
                   {14, "dash"},
                   {18, "window"},
                   {26, "#3"},
                   {27, "dash"},
                   {31, "window"},
                   {39, "#4"},
                   {40, "dash"},
                   {44, "window"},
                   {52, "#5"},
                   {53, "dash"},
                   {57, "window"},
                   {71, "main"}}},
        // Four dashes of 17 and the finisher's 41: 109.
        ChainCase{42,
                  "pardun",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {17, "#2"},
                   {18, "dash"},
                   {22, "window"},
                   {34, "#3"},
                   {35, "dash"},
                   {39, "window"},
                   {51, "#4"},
                   {52, "dash"},
                   {56, "window"},
                   {68, "#5"},
                   {69, "dash"},
                   {73, "window"},
                   {109, "main"}}}),
    [](const auto& info) { return std::string(info.param.stem); });

// Record dmg 32, blasts 15: the teleport strike adds 30 and the shot deals five times the blast.
TEST(RosterThreeHits, Istvar) {
  expect_hits({9,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 32, 20, 4, -1, false},
                   {2, 40, 32, 35, 6, -1, false},
                   {3, 80, 62, 40, 10, 0, true},
                   {4, 0, 75, 4, 0, 0, false},
               }});
}

// Record dmg 32, blasts 16. The fourth step stuns for 45 frames on the player's side.
TEST(RosterThreeHits, Quenvol) {
  expect_hits({17,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 32, 20, 5, -1, false},
                   {2, 40, 32, 20, 5, -1, false},
                   {3, 40, 32, 20, 5, -1, false},
                   {4, 40, 62, 45, 8, -1, true, false, 0, 50},
                   {5, 0, 16, 4, 0, 0, false},
               }});
}

// Record dmg 33, blasts 16 with the record's own blast picture.
TEST(RosterThreeHits, Sevrin) {
  expect_hits({19,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 33, 20, 4, -1, false},
                   {2, 40, 33, 20, 4, -1, false},
                   {3, 40, 33, 20, 4, -1, false},
                   {4, 40, 33, 40, 8, 0, false},
                   {5, 0, 16, 4, 0, 0, false},
               }});
}

// Record dmg 33, blasts 16: the wind-up strike lands 64 ahead and 156 up at double damage on a
// flying opponent there; the volley's blasts deal twice the blast damage (its opponent stands
// ahead: in the 15 frames before the first shot one standing on the step is pushed aside).
TEST(RosterThreeHits, Wexton) {
  expect_hits({23,
               {
                   //  step ahead  damage stun   h    v   heavy  turns  up
                   {1, 40, 33, 20, 4, -1, false},
                   {2, 40, 33, 20, 4, -1, false},
                   {3, 40, 33, 45, 6, -6, false},
                   {4, 100, 66, 20, 6, -1, true, false, 156},
                   {5, 60, 32, 4, 0, 0, false},
               }});
}

// A blast stuns for the victim's own timer 0 + 5: fighter 23's volley, whose timer 0 still runs
// toward its first shot, and a main object inside its flight window are stunned longer than a
// dash strike past its first action, whose timer 0 is idle.
TEST(RosterThree, ABlastStunsForTheVictimsOwnTimerZeroPlusFive) {
  struct Case {
    const char* what;
    TypeId type;
    int flight_window;  // frames armed on timer 0 as a released up key does; 0: none
    int stun;
  };
  const Case cases[] = {
      {"waiting volley", obj::combo_object(23, Side::Player, 5), 0, 14 + 5},
      {"dashing strike", obj::combo_object(23, Side::Player, 1), 0, -1 + 5},
      {"main object in its flight window", obj::main_object(23, Side::Player), 12, 11 + 5},
      {"idle main object", obj::main_object(23, Side::Player), 0, -1 + 5},
  };
  for (const Case& c : cases) {
    HeadlessGame f;
    f.start_arena();
    scr_fighter_stats(f.game, 23, Side::Player);
    Instance* me = f.w().create(c.type, 500, kRosterFloor);
    if (c.flight_window > 0) me->set_timer(0, c.flight_window);
    standing_blast(f, obj::o_pc_bola, 500, kRosterFloor - 26);
    f.run(1);
    Instance* now = f.w().first(obj::o_parent_p1);
    ASSERT_EQ(now->type, obj::o_p1_hurt) << c.what;
    EXPECT_EQ(now->timer(0), c.stun) << c.what;
  }
}

// Record dmg 33, blasts 16: the teleport strike lands past an opponent 80 px ahead and strikes
// it on the way back; the delayed shot deals three times the blast damage.
TEST(RosterThreeHits, Aldmoor) {
  expect_hits({27,
               {
                   //  step ahead  damage stun   h    v   heavy  turns
                   {1, 40, 33, 20, 4, -1, false},
                   {2, 40, 33, 20, 4, -1, false},
                   {3, 40, 33, 20, 4, -1, false},
                   {4, 40, 33, 40, 7, 0, true},
                   {5, 80, 33, 35, 5, -1, false, true},
                   {6, 60, 48, 4, 0, 0, false},
               }});
}

// Record dmg 33: the teleport strike is live as it lands, 70 ahead and 120 up, turned, and
// drives a flying opponent down at double damage.
TEST(RosterThreeHits, Bextor) {
  expect_hits({28,
               {
                   //  step ahead  damage stun   h    v   heavy  turns  up
                   {1, 40, 33, 20, 4, 0, false},
                   {2, 40, 33, 20, 4, -1, false},
                   {3, 40, 33, 20, 1, -8, false},
                   {4, 60, 66, 30, 4, 10, true, true, 120},
               }});
}

// Record dmg 33; the last step's straight-down knock-back is lost on the floor.
TEST(RosterThreeHits, Cyrell) {
  expect_hits({29,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 33, 20, 6, -1, false},
                   {2, 40, 33, 20, 6, 0, false},
                   {3, 40, 33, 20, 10, -1, false},
                   {4, 130, 33, 20, 6, -1, false},
                   {5, 40, 33, 40, 0, 0, false},
               }});
}

// Record dmg 35: the teleport strike is live where it lands, 64 px ahead.
TEST(RosterThreeHits, Nerrick) {
  expect_hits({40,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 35, 25, 4, -1, false},
                   {2, 40, 35, 25, 4, -1, false},
                   {3, 40, 35, 40, 8, -1, true},
                   {4, 70, 35, 40, 8, -1, true},
               }});
}

// Record dmg 32: the finisher deals double and barely pushes.
TEST(RosterThreeHits, Ostrel) {
  expect_hits({41,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 32, 20, 4, -1, false},
                   {2, 40, 32, 20, 4, -1, false},
                   {3, 40, 32, 20, 4, -1, false},
                   {4, 40, 32, 35, 5, 0, true},
                   {5, 40, 64, 30, 1, 0, false},
               }});
}

// Record dmg 35: the finisher stuns for 60 frames and pushes 10 px per frame.
TEST(RosterThreeHits, Pardun) {
  expect_hits({42,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 35, 20, 4, -1, false},
                   {2, 40, 35, 20, 4, -1, false},
                   {3, 40, 35, 20, 4, -1, false},
                   {4, 40, 35, 20, 4, -1, false},
                   {5, 40, 35, 60, 10, 0, true},
               }});
}

// A teleport strike whose jump ahead would leave the room stays at its x, plays its sounds all
// the same, turns where its row says so and strikes from there: fighter 28's climb is still
// tried at that x, fighter 40's step still turns live at the jump.
TEST(RosterThree, ATeleportStrikeAtTheRoomsEdgeStaysSoundsTurnsAndStrikes) {
  struct Case {
    int fighter, step;
    double want_y;  // after the jump
    double facing;  // after the jump
    bool tp;        // the further sound sn_tp
    bool live;      // a live attack from the jump on
    int strike;     // frame of the strike
    double hspeed;  // from the strike on
  };
  // clang-format off
  const Case cases[] = {
  //   N  step  want y                 facing  tp     live   strike  hspeed
      {27, 5,  kRosterFloor,           -1,     true,  false,  7,     0},   // no swap yet
      {28, 4,  kRosterFloor - 120,     -1,     false, true,   5,    -4},
      {29, 4,  kRosterFloor,            1,     false, false,  6,     7},
      {40, 4,  kRosterFloor,            1,     false, true,   6,     6},
      {43, 4,  kRosterFloor,            1,     false, true,   6,     5},
  };
  // clang-format on
  for (const Case& c : cases) {
    HeadlessGame f;
    f.start_arena();
    scr_fighter_stats(f.game, c.fighter, Side::Player);
    const double x = 1590;  // every jump ahead lands beyond the right edge at 1600
    Instance* me =
        f.w().create(obj::combo_object(c.fighter, Side::Player, c.step), x, kRosterFloor);
    auto* step = f.w().behaviour_of<ComboStep>(me);
    f.run(1);
    const std::string what = "fighter " + std::to_string(c.fighter);
    EXPECT_DOUBLE_EQ(me->x, x) << what;
    EXPECT_DOUBLE_EQ(me->y, c.want_y) << what;
    EXPECT_DOUBLE_EQ(me->image_xscale, c.facing) << what;
    EXPECT_EQ(step->hurtother == 1, c.live) << what;
    int teleports = 0, tps = 0;
    for (const auto& p : f.audio.history()) {
      teleports += p.sound == snd::sn_teleport;
      tps += p.sound == snd::sn_tp;
    }
    EXPECT_EQ(teleports, 1) << what;
    EXPECT_EQ(tps, c.tp ? 1 : 0) << what;
    f.run(c.strike - 1);
    EXPECT_DOUBLE_EQ(me->hspeed(), c.hspeed) << what;
    if (c.fighter != 27) {
      EXPECT_EQ(step->hurtother, 1) << what;
    }
  }
}

}  // namespace
}  // namespace qv::test
