// The chains of fighters 6, 7, 8, 10, 11, 12, 13, 16, 20 and 25 on each side, frame by frame,
// and what each of their steps does to a standing (or flying) opponent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/roster_checks.h"

namespace qv::test {
namespace {

std::string sprite(SpriteId s) {
  return "sprite " + std::to_string(s);
}

class PairedFormsChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(PairedFormsChain, RunsOnTheFramesOfItsRowsOnBothSides) {
  const std::vector<double> facings = expect_whole_chain(GetParam());
  // Each hand-over copies the facing: fighter 12's one turn stays turned to the chain's end,
  // the two turns of fighters 13 and 16 face the main object as the chain began.
  const bool turned = GetParam().fighter == 12;
  EXPECT_EQ(facings, (std::vector<double>{turned ? -1.0 : 1.0, turned ? 1.0 : -1.0}));
}

INSTANTIATE_TEST_SUITE_P(
    Roster, PairedFormsChain,
    ::testing::Values(
        // Dashes ending at 13, 13 and 31, the shot's 16: 73.
        ChainCase{6,
                  "fenwold",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {13, "#2"},
                   {14, "dash"},
                   {18, "window"},
                   {26, "#3"},
                   {27, "dash"},
                   {31, "window"},
                   {57, "#4"},
                   {58, "shot"},
                   {62, "window"},
                   {73, "main"}}},
        // Three dashes of 13 frames: 39.
        ChainCase{7,
                  "galveth",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {13, "#2"},
                   {14, "dash"},
                   {18, "window"},
                   {26, "#3"},
                   {27, "dash"},
                   {31, "window"},
                   {39, "main"}}},
        // 13 + 13 + 21: 47.
        ChainCase{8,
                  "hesmond",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {13, "#2"},
                   {14, "dash"},
                   {18, "window"},
                   {26, "#3"},
                   {27, "dash"},
                   {31, "window"},
                   {47, "main"}}},
        // 16 + 15 + 31: 62; the computer's first step is a frame shorter.
        ChainCase{10,
                  "jorvale",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {16, "#2"},
                   {17, "dash"},
                   {21, "window"},
                   {31, "#3"},
                   {32, "dash"},
                   {36, "window"},
                   {62, "main"}},
                  Timeline{{0, "#1"},
                           {1, "dash"},
                           {5, "window"},
                           {15, "#2"},
                           {16, "dash"},
                           {20, "window"},
                           {30, "#3"},
                           {31, "dash"},
                           {35, "window"},
                           {61, "main"}}},
        // 16 + 16 + 26 + the volley's 43 (rise at 1, shots at 11, 15, 19): 101; the computer's
        // first two steps end at 13: 95.
        ChainCase{11,
                  "kalmet",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {16, "#2"},
                   {17, "dash"},
                   {21, "window"},
                   {32, "#3"},
                   {33, "dash"},
                   {37, "window"},
                   {58, "#4"},
                   {59, "teleport"},
                   {63, "window"},
                   {69, "shot"},
                   {73, "shot"},
                   {77, "shot"},
                   {101, "main"}},
                  Timeline{{0, "#1"},
                           {1, "dash"},
                           {5, "window"},
                           {13, "#2"},
                           {14, "dash"},
                           {18, "window"},
                           {26, "#3"},
                           {27, "dash"},
                           {31, "window"},
                           {52, "#4"},
                           {53, "teleport"},
                           {57, "window"},
                           {63, "shot"},
                           {67, "shot"},
                           {71, "shot"},
                           {95, "main"}}},
        // 17 + 17 + the teleport strike's 19 + 17 + 26 + the shot's 21: 117; the computer's
        // steps 1, 2 and 4 end at 13: 105.
        ChainCase{
            12,
            "lorvish",
            {{0, "#1"},       {1, "dash"},  {5, "window"},    {17, "#2"},   {18, "dash"},
             {22, "window"},  {34, "#3"},   {35, "teleport"}, {35, "turn"}, {35, "live"},
             {39, "window"},  {41, "dash"}, {53, "#4"},       {54, "dash"}, {58, "window"},
             {70, "#5"},      {71, "dash"}, {75, "window"},   {96, "#6"},   {97, "shot"},
             {101, "window"}, {117, "main"}},
            Timeline{{0, "#1"},      {1, "dash"},  {5, "window"},    {13, "#2"},   {14, "dash"},
                     {18, "window"}, {26, "#3"},   {27, "teleport"}, {27, "turn"}, {27, "live"},
                     {31, "window"}, {33, "dash"}, {45, "#4"},       {46, "dash"}, {50, "window"},
                     {58, "#5"},     {59, "dash"}, {63, "window"},   {84, "#6"},   {85, "shot"},
                     {89, "window"}, {105, "main"}}},
        // Four dashes of 17 and two teleport strikes of 22 that take their turning pose at once
        // and dash back at 7: 112.
        ChainCase{13,
                  "mirdane",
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
                   {69, "live"},
                   {69, sprite(spr::s_mirdane_combo4)},
                   {73, "window"},
                   {75, "dash"},
                   {90, "#6"},
                   {91, "teleport"},
                   {91, "turn"},
                   {91, "live"},
                   {91, sprite(spr::s_mirdane_combo4)},
                   {95, "window"},
                   {97, "dash"},
                   {112, "main"}}},
        // 15 + 15 + 16 + two teleport strikes of 21 that drift back from 6: 88; the computer's
        // first two steps end at 16: 90.
        ChainCase{
            16,
            "pellar",
            {{0, "#1"},        {1, "dash"},      {5, "window"}, {15, "#2"},     {16, "dash"},
             {20, "window"},   {30, "#3"},       {31, "dash"},  {35, "window"}, {46, "#4"},
             {47, "teleport"}, {47, "turn"},     {47, "live"},  {51, "window"}, {52, "dash"},
             {67, "#5"},       {68, "teleport"}, {68, "turn"},  {68, "live"},   {72, "window"},
             {73, "dash"},     {88, "main"}},
            Timeline{{0, "#1"},        {1, "dash"},    {5, "window"},    {16, "#2"},
                     {17, "dash"},     {21, "window"}, {32, "#3"},       {33, "dash"},
                     {37, "window"},   {48, "#4"},     {49, "teleport"}, {49, "turn"},
                     {49, "live"},     {53, "window"}, {54, "dash"},     {69, "#5"},
                     {70, "teleport"}, {70, "turn"},   {70, "live"},     {74, "window"},
                     {75, "dash"},     {90, "main"}}},
        // Four dashes of 17 and the dive's 31: 99.
        ChainCase{20,
                  "tolvard",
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
                   {69, "dive"},
                   {69, "teleport"},
                   {69, "live"},
                   {73, "window"},
                   {99, "main"}}},
        // 13 + 14 + 15 + 21: 63; the computer's steps 2 and 3 end at 13: 60.
        ChainCase{25,
                  "yesmar",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {13, "#2"},
                   {14, "dash"},
                   {18, "window"},
                   {27, "#3"},
                   {28, "dash"},
                   {32, "window"},
                   {42, "#4"},
                   {43, "dash"},
                   {47, "window"},
                   {63, "main"}},
                  Timeline{{0, "#1"},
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
                           {60, "main"}}}),
    [](const auto& info) { return std::string(info.param.stem); });

// Record dmg 27, blasts 14: the shot deals four times the blast damage. A blast stuns for the
// victim's idle timer 0 + 5.
TEST(PairedFormsHits, Fenwold) {
  expect_hits({6,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 27, 20, 3, -1, false},
                   {2, 40, 27, 20, 3, -1, false},
                   {3, 40, 27, 40, 8, -1, false},
                   {4, 0, 56, 4, 0, 0, false},
               }});
}

// Record dmg 34; the last step adds 50 on both sides.
TEST(PairedFormsHits, Galveth) {
  expect_hits({7,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 34, 30, 4, -1, false},
                   {2, 40, 34, 30, 4, -2, false},
                   {3, 40, 84, 50, 8, 0, true},
               }});
}

// Record dmg 33; the finisher adds 30 and knocks back not at all.
TEST(PairedFormsHits, Hesmond) {
  expect_hits({8,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 33, 20, 4, -1, false},
                   {2, 40, 33, 20, 7, 0, false},
                   {3, 40, 63, 30, 0, 0, true},
               }});
}

// Record dmg 32; the last step adds 30.
TEST(PairedFormsHits, Jorvale) {
  expect_hits({10,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 32, 25, 4, -1, false},
                   {2, 40, 32, 25, 4, -1, false},
                   {3, 40, 62, 45, 10, -1, true},
               }});
}

// Record dmg 30, blasts 15: each shot of the volley deals twice the blast damage, fired from
// 96 px above.
TEST(PairedFormsHits, Kalmet) {
  expect_hits({11,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 30, 20, 4, -1, false},
                   {2, 40, 30, 20, 4, -1, false},
                   {3, 40, 30, 40, 7, -4, false},
                   {4, 150, 30, 4, 0, 0, false},
               }});
}

// Record dmg 33, blasts 16. Step 3 lands 70 px ahead and turns; step 5's downward knock-back is
// lost on the floor; the shot deals ten times the blast damage.
TEST(PairedFormsHits, Lorvish) {
  expect_hits({12,
               {
                   //  step ahead  damage stun   h    v   heavy  turns
                   {1, 40, 33, 20, 4, -1, false},
                   {2, 40, 33, 20, 4, -1, false},
                   {3, 72, 33, 20, 4, -1, false, true},
                   {4, 40, 33, 20, 4, -1, false},
                   {5, 40, 33, 20, 5, 0, true},
                   {6, 0, 160, 4, 0, 0, false},
               }});
}

// Record dmg 34; the teleport strikes land 75 and 130 px ahead, turned, the last 30 above the
// record with the ordinary hit spark.
TEST(PairedFormsHits, Mirdane) {
  expect_hits({13,
               {
                   //  step ahead  damage stun   h    v   heavy  turns
                   {1, 40, 34, 20, 4, -1, false},
                   {2, 40, 34, 20, 4, -1, false},
                   {3, 40, 34, 20, 4, -1, false},
                   {4, 40, 34, 40, 8, -1, false},
                   {5, 77, 34, 40, 8, -1, false, true},
                   {6, 132, 64, 40, 10, 0, false, true},
               }});
}

// Record dmg 35. Step 4 lands 120 px ahead and throws straight up; step 5 lands 24 px ahead and
// 126 px up, at twice the record, so its victim flies there.
TEST(PairedFormsHits, Pellar) {
  expect_hits({16,
               {
                   //  step ahead  damage stun   h    v   heavy  turns  up
                   {1, 40, 35, 20, 5, -1, false},
                   {2, 40, 35, 20, 5, -1, false},
                   {3, 40, 35, 40, 10, 0, false},
                   {4, 140, 35, 40, 0, -7, false, true},
                   {5, 44, 70, 40, 8, 0, true, true, 126},
               }});
}

// Record dmg 29. Step 4 launches; the dive comes down 16 px ahead, 30 above the record, and its
// downward knock-back is lost on the floor.
TEST(PairedFormsHits, Tolvard) {
  expect_hits({20,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 29, 20, 4, -1, false},
                   {2, 40, 29, 20, 4, -1, false},
                   {3, 40, 29, 20, 4, -1, false},
                   {4, 40, 29, 35, 2, -7, false},
                   {5, 16, 59, 35, 0, 0, false},
               }});
}

// Record dmg 36; the finisher doubles it and leaves the victim where it stands.
TEST(PairedFormsHits, Yesmar) {
  expect_hits({25,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 36, 20, 4, -1, false},
                   {2, 40, 36, 20, 4, -1, false},
                   {3, 40, 36, 20, 4, -1, false},
                   {4, 40, 72, 20, 0, 0, true},
               }});
}

// The teleport of each jumping step at frame 1, facing right in the 1,600 x 600 arena: a shift
// to a spot on or beyond the room's edge or onto a solid is refused, each axis on its own, and
// the step still turns where its row says so and makes its sound (fighter 4's jump has none).
struct TeleportCase {
  int fighter, step;
  double x, y;
  bool solid_at_target;  // a floor piece across the spot the step would reach
  double tx, ty;         // the spot it would reach
  double want_x, want_y;
  double want_facing;
  SoundId sound;
};

TEST(PairedFormsTeleports, RefusedSpotsLeaveTheStepWhereItWasButItStillTurnsAndSounds) {
  constexpr SoundId tp = snd::sn_tp, teleport = snd::sn_teleport;
  // clang-format off
  const TeleportCase cases[] = {
  //   N  step    x    y  solid      tx    ty  want x    y  facing  sound
      {12, 3,  500, 540, false,  570,  540,  570, 540, -1,  tp},  // 70 px ahead
      {12, 3, 1560, 540, false, 1630,  540, 1560, 540, -1,  tp},  // beyond the right edge
      {12, 3,  500, 400, true,   570,  400,  500, 400, -1,  tp},  // onto a solid
      {13, 6, 1500, 540, false, 1630,  540, 1500, 540, -1,  tp},  // 130 px: beyond the edge
      {16, 4, 1500, 540, false, 1620,  540, 1500, 540, -1,  tp},  // 120 px: beyond the edge
      {16, 5, 1590, 540, false, 1614,  414, 1590, 414, -1,  tp},  // up taken, ahead refused
      {16, 5,  500, 100, false,  524,  -26,  524, 100, -1,  tp},  // ahead taken, up refused
      {20, 5, 1590, 540, false, 1606,  350, 1590, 350,  1,  teleport},  // the dive: up only
      {20, 5,  500, 150, false,  516,  -40,  516, 150,  1,  teleport},  // the dive: ahead only
      {11, 4,  500, 540, false,  500,  444,  500, 444,  1,  tp},  // the volley's rise
      {11, 4,  500,  80, false,  500,  -16,  500,  80,  1,  tp},  // above the room: stays
      {11, 4,  500, 540, true,   500,  444,  500, 540,  1,  tp},  // onto a solid: stays
      { 4, 3,  500, 540, false,  620,  540,  620, 540,  1,  kNone},  // 120 px ahead, silent
      { 4, 3, 1480, 540, false, 1600,  540, 1480, 540,  1,  kNone},  // on the edge: refused
      { 4, 3,  500, 400, true,   620,  400,  500, 400,  1,  kNone},  // onto a solid
      { 5, 2, 1504, 540, false, 1600,  540, 1504, 540, -1,  tp},  // on the edge: refused
      { 5, 3,  500, 400, true,   625,  400,  500, 400, -1,  tp},  // onto a solid
      {18, 5,  500, 540, false,  596,  380,  596, 380, -1,  teleport},  // ahead and up
      {18, 5, 1560, 540, false, 1656,  380, 1560, 380, -1,  teleport},  // up taken, ahead refused
      {18, 5,  500, 150, false,  596,  -10,  596, 150, -1,  teleport},  // ahead taken, up refused
      {18, 6, 1470, 540, false, 1610,  540, 1470, 540, -1,  teleport},  // 140 px: beyond the edge
  };
  // clang-format on

  for (const TeleportCase& c : cases) {
    HeadlessGame f;
    f.start_arena();
    scr_fighter_stats(f.game, c.fighter, Side::Player);
    if (c.solid_at_target) f.w().create(obj::o_floor, c.tx - 20, c.ty - 30);
    Instance* step = f.w().create(obj::combo_object(c.fighter, Side::Player, c.step), c.x, c.y);
    f.audio.clear_history();
    f.run(1);
    const std::string what = "fighter " + std::to_string(c.fighter) + " from " +
                             std::to_string(c.x) + ", " + std::to_string(c.y);
    // The dive falls from the frame it jumps in.
    EXPECT_DOUBLE_EQ(step->x, c.want_x) << what;
    EXPECT_DOUBLE_EQ(step->y - step->vspeed(), c.want_y) << what;
    EXPECT_DOUBLE_EQ(step->image_xscale, c.want_facing) << what;
    int sounds = 0;
    for (const auto& p : f.audio.history()) {
      if (p.sound != tp && p.sound != teleport) continue;
      ++sounds;
      EXPECT_EQ(p.sound, c.sound) << what;
    }
    EXPECT_EQ(sounds, c.sound == kNone ? 0 : 1) << what;
  }
}

}  // namespace
}  // namespace qv::test
