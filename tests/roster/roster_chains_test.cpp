// Each new fighter's whole chain on each side, frame by frame, and what each of its steps does
// to a standing opponent: damage, stun, knock-back and effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/roster_checks.h"

namespace qv::test {
namespace {

class WholeChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(WholeChain, RunsOnTheFramesOfItsRowsOnBothSides) {
  // Fighter 5's two teleport strikes each turn about: its main object comes back facing as the
  // chain began, as every other chain here does.
  EXPECT_EQ(expect_whole_chain(GetParam()), (std::vector<double>{1, -1}));
}

INSTANTIATE_TEST_SUITE_P(
    Roster, WholeChain,
    ::testing::Values(
        // Four restarting dashes of 21 frames and the volley's 33: 117.
        ChainCase{2,
                  "braskel",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {21, "#2"},
                   {22, "dash"},
                   {26, "window"},
                   {42, "#3"},
                   {43, "dash"},
                   {47, "window"},
                   {63, "#4"},
                   {64, "dash"},
                   {68, "window"},
                   {84, "#5"},
                   {85, "shot"},
                   {89, "window"},
                   {89, "shot"},
                   {93, "shot"},
                   {117, "main"}}},
        // Four dashes of 16 frames: 64.
        ChainCase{3,
                  "corvane",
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
                   {49, "dash"},
                   {53, "window"},
                   {64, "main"}}},
        // A dash of 21, then teleport strikes of 21 and 46 that turn and never dash: 88.
        ChainCase{5,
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
                   {88, "main"}}},
        // Four dashes of 17 frames and the shot's 21: 89.
        ChainCase{21,
                  "ulmark",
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
                   {69, "shot"},
                   {73, "window"},
                   {89, "main"}}}),
    [](const auto& info) { return std::string(info.param.stem); });

// Record dmg 33, blasts 16. The volley's blast stuns for the main object's idle timer 0 + 5.
TEST(RosterHits, Braskel) {
  expect_hits({2,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 33, 35, 4, 0, false},
                   {2, 40, 33, 35, 5, -1, false},
                   {3, 40, 33, 35, 5, 0, false},
                   {4, 40, 33, 60, 10, -1, true},
                   {5, 0, 16, 4, 0, 0, false},
               }});
}

// Record dmg 32; the last step adds 30 and its downward knock-back is lost on the floor.
TEST(RosterHits, Corvane) {
  expect_hits({3,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 32, 30, 4, -1, false},
                   {2, 40, 32, 30, 4, 0, false},
                   {3, 40, 32, 30, 4, -1, false},
                   {4, 40, 62, 60, 1, 0, false},
               }});
}

// Record dmg 35; the teleport strikes hit where they land and knock back along the turned
// facing; step 3's downward knock-back is lost on the floor.
TEST(RosterHits, Elkor) {
  expect_hits({5,
               {
                   //  step ahead  damage stun   h    v   heavy  turns
                   {1, 40, 35, 30, 6, 0, false},
                   {2, 100, 35, 30, 6, 0, false, true},
                   {3, 129, 35, 50, 2, 0, true, true},
               }});
}

// Record dmg 30, blasts 15: the shot deals five times the blast damage.
TEST(RosterHits, Ulmark) {
  expect_hits({21,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 30, 20, 4, -1, false},
                   {2, 40, 30, 20, 4, -1, false},
                   {3, 40, 30, 20, 4, -1, false},
                   {4, 40, 30, 30, 8, -1, false},
                   {5, 0, 75, 4, 0, 0, false},
               }});
}

}  // namespace
}  // namespace qv::test
