// Every fighter's whole chain on both sides, frame by frame, in fighter order: when each step
// is made, dashes, opens its window, shoots, teleports, turns or goes live, and when the main
// object is back; for most chains also how each side's main object faces at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv_sprite_ids.h"
#include "tests/support/roster_checks.h"

namespace qv::test {
namespace {

using namespace std::string_literals;

std::string sprite(SpriteId s) {
  return "sprite " + std::to_string(s);
}

// An eight-shot volley created at `at`: shots every 3 frames from its frame 1, window at 5.
Timeline volley_of_eight(int step, int at) {
  Timeline t{{at, "#" + std::to_string(step)}};
  for (int k = 0; k < 8; ++k) {
    t.push_back({at + 1 + 3 * k, "shot"});
    if (k == 1) t.push_back({at + 5, "window"});
  }
  return t;
}

// Fighter 38's and 39's: three dashes of 16 and the finisher's 26: 74.
Timeline four_dashes_of_sixteen() {
  return then(dashes(1, 3, 0, 16), {{48, "#4"}, {49, "dash"}, {53, "window"}, {74, "main"}});
}

// The main object faces as the chain began (the player right, the computer left), or turned.
ChainCase as_began(ChainCase c) {
  c.ends = EndFacing::AsBegan;
  return c;
}
ChainCase turned(ChainCase c) {
  c.ends = EndFacing::Turned;
  return c;
}

class ChainTimeline : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainTimeline, RunsOnTheFramesOfItsRowsOnBothSides) {
  const ChainCase& c = GetParam();
  const std::vector<double> facings = expect_whole_chain(c);
  if (c.ends == EndFacing::AsBegan) {
    EXPECT_EQ(facings, (std::vector<double>{1, -1}));
  } else if (c.ends == EndFacing::Turned) {
    EXPECT_EQ(facings, (std::vector<double>{-1, 1}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roster, ChainTimeline,
    ::testing::Values(
        // Four restarting dashes of 21 frames and the volley's 33: 117.
        as_began(ChainCase{2, "braskel",
                           then(dashes(1, 4, 0, 21), {{84, "#5"},
                                                      {85, "shot"},
                                                      {89, "window"},
                                                      {89, "shot"},
                                                      {93, "shot"},
                                                      {117, "main"}})}),
        // Four dashes of 16 frames: 64.
        as_began(ChainCase{3, "corvane", then(dashes(1, 4, 0, 16), {{64, "main"}})}),
        // Dashes of 16 and 26 frames; the silent teleport at 1, the strike's dash, life and
        // picture at 6, the end at 21: 63.
        as_began(ChainCase{4, "dumarc",
                           then(dashes(1, 1, 0, 16),
                                then(dashes(2, 1, 16, 26), {{42, "#3"},
                                                            {43, "teleport"},
                                                            {47, "window"},
                                                            {48, "dash"},
                                                            {48, "live"},
                                                            {48, sprite(spr::s_dumarc_combo3)},
                                                            {63, "main"}}))}),
        // A dash of 21, then teleport strikes of 21 and 46 that turn and never dash: 88.
        // Its two teleport strikes each turn about: the main object comes back facing as the chain
        // began.
        as_began(ChainCase{5,
                           "elkor",
                           {{0, "#1"},
                            {1, "dash"},
                            {5, "window"},
                            {21, "#2"},
                            {22, "teleport"},
                            {22, "turn"},
                            {26, "window"},
                            {32, "sprite " + std::to_string(spr::s_elkor_combo2)},
                            {42, "#3"},
                            {43, "teleport"},
                            {43, "turn"},
                            {47, "window"},
                            {58, "sprite " + std::to_string(spr::s_elkor_combo3)},
                            {88, "main"}}}),
        // Dashes ending at 13, 13 and 31, the shot's 16: 73.
        as_began(ChainCase{
            6, "fenwold",
            then(dashes(1, 3, 0, 13), {{57, "#4"}, {58, "shot"}, {62, "window"}, {73, "main"}})}),
        // Three dashes of 13 frames: 39.
        as_began(ChainCase{7, "galveth", then(dashes(1, 3, 0, 13), {{39, "main"}})}),
        // 13 + 13 + 21: 47.
        as_began(ChainCase{8, "hesmond", then(dashes(1, 3, 0, 13), {{47, "main"}})}),
        // Dashes of 13 and 21 frames, the flashing teleport strike's 18 and the shot's 21: 73.
        ChainCase{9, "istvar",
                  then(dashes(1, 2, 0, 13), {{34, "#3"},
                                             {35, "dash"},
                                             {35, "teleport"},
                                             {39, "window"},
                                             {52, "#4"},
                                             {53, "shot"},
                                             {57, "window"},
                                             {73, "main"}})},
        // 16 + 15 + 31: 62; the computer's first step is a frame shorter.
        as_began(ChainCase{
            10, "jorvale",
            then(dashes(1, 2, 0, 16), {{31, "#3"}, {32, "dash"}, {36, "window"}, {62, "main"}}),
            then(dashes(1, 3, 0, 15), {{61, "main"}})}),
        // 16 + 16 + 26 + the volley's 43 (rise at 1, shots at 11, 15, 19): 101; the computer's
        // first two steps end at 13: 95.
        as_began(ChainCase{11, "kalmet",
                           then(dashes(1, 3, 0, 16), {{58, "#4"},
                                                      {59, "teleport"},
                                                      {63, "window"},
                                                      {69, "shot"},
                                                      {73, "shot"},
                                                      {77, "shot"},
                                                      {101, "main"}}),
                           then(dashes(1, 3, 0, 13), {{52, "#4"},
                                                      {53, "teleport"},
                                                      {57, "window"},
                                                      {63, "shot"},
                                                      {67, "shot"},
                                                      {71, "shot"},
                                                      {95, "main"}})}),
        // 17 + 17 + the teleport strike's 19 + 17 + 26 + the shot's 21: 117; the computer's
        // steps 1, 2 and 4 end at 13: 105.
        // Each hand-over copies the facing: its one turn stays turned to the chain's end.
        turned(ChainCase{12, "lorvish",
                         then(dashes(1, 2, 0, 17), {{34, "#3"},
                                                    {35, "teleport"},
                                                    {35, "turn"},
                                                    {35, "live"},
                                                    {39, "window"},
                                                    {41, "dash"},
                                                    {53, "#4"},
                                                    {54, "dash"},
                                                    {58, "window"},
                                                    {70, "#5"},
                                                    {71, "dash"},
                                                    {75, "window"},
                                                    {96, "#6"},
                                                    {97, "shot"},
                                                    {101, "window"},
                                                    {117, "main"}}),
                         then(dashes(1, 2, 0, 13), {{26, "#3"},
                                                    {27, "teleport"},
                                                    {27, "turn"},
                                                    {27, "live"},
                                                    {31, "window"},
                                                    {33, "dash"},
                                                    {45, "#4"},
                                                    {46, "dash"},
                                                    {50, "window"},
                                                    {58, "#5"},
                                                    {59, "dash"},
                                                    {63, "window"},
                                                    {84, "#6"},
                                                    {85, "shot"},
                                                    {89, "window"},
                                                    {105, "main"}})}),
        // Four dashes of 17 and two teleport strikes of 22 that take their turning pose at once
        // and dash back at 7: 112.
        // Its two turns face the main object as the chain began.
        as_began(ChainCase{13, "mirdane",
                           then(dashes(1, 4, 0, 17), {{68, "#5"},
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
                                                      {112, "main"}})}),
        // Four dashes of 16 frames: 64.
        as_began(ChainCase{14, "nolvek", then(dashes(1, 4, 0, 16), {{64, "main"}})}),
        // Three dashes of 16 and the volley: shots at 1, 4, ..., 22, the end at 40: 88.
        as_began(ChainCase{
            15, "orthel", then(dashes(1, 3, 0, 16), then(volley_of_eight(4, 48), {{88, "main"}}))}),
        // 15 + 15 + 16 + two teleport strikes of 21 that drift back from 6: 88; the computer's
        // first two steps end at 16: 90.
        // Its two turns face the main object as the chain began.
        as_began(ChainCase{16, "pellar",
                           then(dashes(1, 3, 0, 15), {{46, "#4"},
                                                      {47, "teleport"},
                                                      {47, "turn"},
                                                      {47, "live"},
                                                      {51, "window"},
                                                      {52, "dash"},
                                                      {67, "#5"},
                                                      {68, "teleport"},
                                                      {68, "turn"},
                                                      {68, "live"},
                                                      {72, "window"},
                                                      {73, "dash"},
                                                      {88, "main"}}),
                           then(dashes(1, 3, 0, 16), {{48, "#4"},
                                                      {49, "teleport"},
                                                      {49, "turn"},
                                                      {49, "live"},
                                                      {53, "window"},
                                                      {54, "dash"},
                                                      {69, "#5"},
                                                      {70, "teleport"},
                                                      {70, "turn"},
                                                      {70, "live"},
                                                      {74, "window"},
                                                      {75, "dash"},
                                                      {90, "main"}})}),
        // Dashes of 16, 16, 16 and 26 frames, then fifteen shots 2 frames apart and the end at
        // 46: 120.
        ChainCase{17, "quenvol",
                  then(dashes(1, 4, 0, 16), {{74, "#5"},
                                             {75, "shot"},
                                             {77, "shot"},
                                             {79, "window"},
                                             {79, "shot"},
                                             {81, "shot"},
                                             {83, "shot"},
                                             {85, "shot"},
                                             {87, "shot"},
                                             {89, "shot"},
                                             {91, "shot"},
                                             {93, "shot"},
                                             {95, "shot"},
                                             {97, "shot"},
                                             {99, "shot"},
                                             {101, "shot"},
                                             {103, "shot"},
                                             {120, "main"}})},
        // Four dashes of 17; the teleport strikes jump, turn and are live at 1, dash at 6 and
        // end at 22: 112.
        // Its two teleport strikes turn the chain back.
        as_began(ChainCase{18, "rathmoor",
                           then(dashes(1, 4, 0, 17), {{68, "#5"},
                                                      {69, "teleport"},
                                                      {69, "turn"},
                                                      {69, "live"},
                                                      {73, "window"},
                                                      {74, "dash"},
                                                      {90, "#6"},
                                                      {91, "teleport"},
                                                      {91, "turn"},
                                                      {91, "live"},
                                                      {95, "window"},
                                                      {96, "dash"},
                                                      {112, "main"}})}),
        // Four dashes of 17 frames, six shots 4 frames apart and the end at 45: 113.
        ChainCase{19, "sevrin",
                  then(dashes(1, 4, 0, 17), {{68, "#5"},
                                             {69, "shot"},
                                             {73, "window"},
                                             {73, "shot"},
                                             {77, "shot"},
                                             {81, "shot"},
                                             {85, "shot"},
                                             {89, "shot"},
                                             {113, "main"}})},
        // Four dashes of 17 and the dive's 31: 99.
        as_began(ChainCase{20, "tolvard",
                           then(dashes(1, 4, 0, 17), {{68, "#5"},
                                                      {69, "dive"},
                                                      {69, "teleport"},
                                                      {69, "live"},
                                                      {73, "window"},
                                                      {99, "main"}})}),
        // Four dashes of 17 frames and the shot's 21: 89.
        as_began(ChainCase{
            21, "ulmark",
            then(dashes(1, 4, 0, 17), {{68, "#5"}, {69, "shot"}, {73, "window"}, {89, "main"}})}),
        // Three dashes of 17; the rush dashes at 1, is live again at 2, 7, ..., 47 and ends at
        // 66: 117.
        as_began(ChainCase{22, "vandrel",
                           then(dashes(1, 3, 0, 17), {{51, "#4"},
                                                      {52, "dash"},
                                                      {53, "reland"},
                                                      {56, "window"},
                                                      {58, "reland"},
                                                      {63, "reland"},
                                                      {68, "reland"},
                                                      {73, "reland"},
                                                      {78, "reland"},
                                                      {83, "reland"},
                                                      {88, "reland"},
                                                      {93, "reland"},
                                                      {98, "reland"},
                                                      {117, "main"}})}),
        // 17 + 17 + 21, the wind-up strike's 22 (jump 64 ahead and 156 up at 6) and the volley's
        // 45 with shots from 15: 122.
        ChainCase{23, "wexton",
                  then(dashes(1, 3, 0, 17), {{55, "#4"},
                                             {60, "window"},
                                             {61, "dash"},
                                             {61, "teleport"},
                                             {61, "live"},
                                             {77, "#5"},
                                             {82, "window"},
                                             {92, "shot"},
                                             {95, "shot"},
                                             {98, "shot"},
                                             {101, "shot"},
                                             {104, "shot"},
                                             {122, "main"}})},
        // Four dashes of 16, the instant teleport strike of 21 that turns, two dashes of 16 and
        // the volley's 40: 157.
        // Its instant teleport strike turns the rest of the chain about.
        turned(ChainCase{
            24, "xandor",
            then(then(dashes(1, 4, 0, 16),
                      {{64, "#5"}, {65, "dash"}, {65, "teleport"}, {65, "turn"}, {69, "window"}}),
                 then(dashes(6, 2, 85, 16), then(volley_of_eight(8, 117), {{157, "main"}})))}),
        // 13 + 14 + 15 + 21: 63; the computer's steps 2 and 3 end at 13: 60.
        as_began(ChainCase{25, "yesmar",
                           then(dashes(1, 2, 0, 13), {{27, "#3"},
                                                      {28, "dash"},
                                                      {32, "window"},
                                                      {42, "#4"},
                                                      {43, "dash"},
                                                      {47, "window"},
                                                      {63, "main"}}),
                           then(dashes(1, 4, 0, 13), {{60, "main"}})}),
        // The player's dashes open their window at 2 and last 16 frames, the computer's at 5
        // and last 14; the shot leaves at 10 and the step ends at 25: 105 and 95.
        as_began(ChainCase{
            26, "zelbrin",
            then(dashes(1, 5, 0, 16, 2), {{80, "#6"}, {85, "window"}, {90, "shot"}, {105, "main"}}),
            then(dashes(1, 5, 0, 14), {{70, "#6"}, {75, "window"}, {80, "shot"}, {95, "main"}})}),
        // Four dashes of 17; the teleport strike jumps and turns at 1, swaps to its looping
        // picture when the first (5 pictures) has played out, 12 frames later (live and
        // dashing from then on, live again every 11-frame loop of 4 pictures) and ends at 47;
        // the shot leaves at 16 and ends at 32: 147.
        ChainCase{
            27, "aldmoor",
            then(dashes(1, 4, 0, 17), {{68, "#5"},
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
                                       {147, "main"}})},
        // Three dashes of 17; the teleport strike jumps 70 ahead and 120 up, turns and is live
        // at 1, dashes back at 5 and ends at 21: 72.
        ChainCase{28, "bextor",
                  then(dashes(1, 3, 0, 17), {{51, "#4"},
                                             {52, "teleport"},
                                             {52, "turn"},
                                             {52, "live"},
                                             {56, "dash"},
                                             {56, "window"},
                                             {72, "main"}})},
        // 17 + 17 + 26; the teleport strike jumps at 1 and strikes forward, live, at 6, ending at
        // 22; the last dash's 17: 99.
        ChainCase{29, "cyrell",
                  then(dashes(1, 3, 0, 17), {{60, "#4"},
                                             {61, "teleport"},
                                             {65, "window"},
                                             {66, "dash"},
                                             {66, "live"},
                                             {82, "#5"},
                                             {83, "dash"},
                                             {87, "window"},
                                             {99, "main"}})},
        // Dashes of 17, 17 and 18; the teleport strikes jump and turn at 1, strike live at 6 and
        // end 20 and 16 frames later: 100. After two turns the main object faces as the chain
        // began.
        as_began(ChainCase{30, "dovrin",
                           then(then(dashes(1, 2, 0, 17), dashes(3, 1, 34, 18)), {{52, "#4"},
                                                                                  {53, "teleport"},
                                                                                  {53, "turn"},
                                                                                  {57, "window"},
                                                                                  {58, "dash"},
                                                                                  {58, "live"},
                                                                                  {78, "#5"},
                                                                                  {79, "teleport"},
                                                                                  {79, "turn"},
                                                                                  {83, "window"},
                                                                                  {84, "dash"},
                                                                                  {84, "live"},
                                                                                  {100, "main"}})}),
        // Dashes of 16; the rush dashes at 1, is live again at 2, 7, ..., 27
        // and ends at 41; the finisher's 26: 99.
        ChainCase{31, "embrin",
                  then(dashes(1, 2, 0, 16), {{32, "#3"},
                                             {33, "dash"},
                                             {34, "reland"},
                                             {37, "window"},
                                             {39, "reland"},
                                             {44, "reland"},
                                             {49, "reland"},
                                             {54, "reland"},
                                             {59, "reland"},
                                             {73, "#4"},
                                             {74, "dash"},
                                             {78, "window"},
                                             {99, "main"}})},
        // Dashes of 16 and the launcher's 31; the teleport strikes jump at 1,
        // strike live at 6 and end 30 frames later: 151.
        ChainCase{32, "falmor",
                  then(dashes(1, 3, 0, 16), {{48, "#4"},
                                             {49, "dash"},
                                             {53, "window"},
                                             {79, "#5"},
                                             {80, "teleport"},
                                             {84, "window"},
                                             {85, "dash"},
                                             {85, "live"},
                                             {115, "#6"},
                                             {116, "teleport"},
                                             {120, "window"},
                                             {121, "dash"},
                                             {121, "live"},
                                             {151, "main"}})},
        // Four dashes of 16 and the finisher's 26: 90.
        ChainCase{
            33, "gorvath",
            then(dashes(1, 4, 0, 16), {{64, "#5"}, {65, "dash"}, {69, "window"}, {90, "main"}})},
        // Dashes of 16, 16 and 21; the volley fires six times 5 frames apart from 1 and ends at
        // 46; the teleport strike jumps live at 1, dashes at 6 and ends at 21: 120. (The
        // watcher spends every step, so its computer reaches the strike too; in a fight the
        // volley never lands a melee hit and the computer's chain ends there.)
        ChainCase{34, "harlen",
                  then(dashes(1, 3, 0, 16), {{53, "#4"},
                                             {54, "shot"},
                                             {58, "window"},
                                             {59, "shot"},
                                             {64, "shot"},
                                             {69, "shot"},
                                             {74, "shot"},
                                             {79, "shot"},
                                             {99, "#5"},
                                             {100, "teleport"},
                                             {100, "live"},
                                             {104, "window"},
                                             {105, "dash"},
                                             {120, "main"}})},
        // Dashes of 16, 16 and 21; the teleport strikes jump live and turn at 1, dash back at 6
        // and end at 21; the volley fires nine times from 10, 3 frames apart, and ends at 57:
        // 152.
        ChainCase{35, "ilvane",
                  then(dashes(1, 3, 0, 16),
                       {{53, "#4"},     {54, "teleport"}, {54, "turn"},   {54, "live"},
                        {58, "window"}, {59, "dash"},     {74, "#5"},     {75, "teleport"},
                        {75, "turn"},   {75, "live"},     {79, "window"}, {80, "dash"},
                        {95, "#6"},     {100, "window"},  {105, "shot"},  {108, "shot"},
                        {111, "shot"},  {114, "shot"},    {117, "shot"},  {120, "shot"},
                        {123, "shot"},  {126, "shot"},    {129, "shot"},  {152, "main"}})},
        // Five dashes of 16 and the lifter's 26; the teleport strike jumps at 1, turns and
        // strikes live at 6 and ends 25 frames later: 137.
        ChainCase{36, "jasmor",
                  then(dashes(1, 5, 0, 16), {{80, "#6"},
                                             {81, "dash"},
                                             {85, "window"},
                                             {106, "#7"},
                                             {107, "teleport"},
                                             {111, "window"},
                                             {112, "dash"},
                                             {112, "turn"},
                                             {112, "live"},
                                             {137, "main"}})},
        // Three dashes of 16 and the pusher's 21; the teleport strike jumps at 1, strikes live
        // at 6 in the same facing and ends 20 frames later: 95.
        ChainCase{37, "korlin",
                  then(dashes(1, 3, 0, 16), {{48, "#4"},
                                             {49, "dash"},
                                             {53, "window"},
                                             {69, "#5"},
                                             {70, "teleport"},
                                             {74, "window"},
                                             {75, "dash"},
                                             {75, "live"},
                                             {95, "main"}})},
        ChainCase{38, "lothmar", four_dashes_of_sixteen()},
        ChainCase{39, "mavren", four_dashes_of_sixteen()},
        // Three dashes of 16; the teleport strike jumps live at 1, dashes at 6, ends at 21: 69.
        ChainCase{40, "nerrick",
                  then(dashes(1, 3, 0, 16), {{48, "#4"},
                                             {49, "teleport"},
                                             {49, "live"},
                                             {53, "window"},
                                             {54, "dash"},
                                             {69, "main"}})},
        // Four dashes of 13 and the finisher's 19: 71.
        ChainCase{41, "ostrel", then(dashes(1, 5, 0, 13), {{71, "main"}})},
        // Four dashes of 17 and the finisher's 41: 109.
        ChainCase{42, "pardun", then(dashes(1, 5, 0, 17), {{109, "main"}})},
        // Three dashes of 16; the teleport strike jumps at 1, dashes at 6, ends at 21: 69.
        as_began(ChainCase{
            43, "quorvan",
            then(dashes(1, 3, 0, 16),
                 {{48, "#4"}, {49, "teleport"}, {53, "window"}, {54, "dash"}, {69, "main"}})}),
        // Three dashes of 16 and one of 26: 74.
        as_began(ChainCase{44, "rembric", then(dashes(1, 4, 0, 16), {{48 + 26, "main"}})})),
    [](const auto& info) { return std::string(info.param.stem); });

}  // namespace
}  // namespace qv::test
