// The chains of the lines 14 -> 15 -> 24, 43 -> 44 -> 4 -> 22 and 18 <-> 26 on both sides, frame
// by frame, and each step's damage, stun, knock-back and effect against a standing opponent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "tests/support/roster_checks.h"

namespace qv::test {
namespace {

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

class FormLineChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(FormLineChain, RunsOnTheFramesOfItsRowsOnBothSides) {
  const std::vector<double> facings = expect_whole_chain(GetParam());
  // Fighter 24's instant teleport strike turns the rest of the chain about; fighter 18's two
  // teleport strikes turn it back.
  const bool turned = GetParam().fighter == 24;
  EXPECT_EQ(facings, (std::vector<double>{turned ? -1.0 : 1.0, turned ? 1.0 : -1.0}));
}

INSTANTIATE_TEST_SUITE_P(
    Roster, FormLineChain,
    ::testing::Values(
        // Dashes of 16 and 26 frames; the silent teleport at 1, the strike's dash, life and
        // picture at 6, the end at 21: 63.
        ChainCase{4, "dumarc",
                  then(dashes(1, 1, 0, 16),
                       then(dashes(2, 1, 16, 26), {{42, "#3"},
                                                   {43, "teleport"},
                                                   {47, "window"},
                                                   {48, "dash"},
                                                   {48, "live"},
                                                   {48, sprite(spr::s_dumarc_combo3)},
                                                   {63, "main"}}))},
        // Four dashes of 16 frames: 64.
        ChainCase{14, "nolvek", then(dashes(1, 4, 0, 16), {{64, "main"}})},
        // Three dashes of 16 and the volley: shots at 1, 4, ..., 22, the end at 40: 88.
        ChainCase{15, "orthel",
                  then(dashes(1, 3, 0, 16), then(volley_of_eight(4, 48), {{88, "main"}}))},
        // Four dashes of 17; the teleport strikes jump, turn and are live at 1, dash at 6 and
        // end at 22: 112.
        ChainCase{18, "rathmoor",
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
                                             {112, "main"}})},
        // Three dashes of 17; the rush dashes at 1, is live again at 2, 7, ..., 47 and ends at
        // 66: 117.
        ChainCase{22, "vandrel",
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
                                             {117, "main"}})},
        // Four dashes of 16, the instant teleport strike of 21 that turns, two dashes of 16 and
        // the volley's 40: 157.
        ChainCase{
            24, "xandor",
            then(then(dashes(1, 4, 0, 16),
                      {{64, "#5"}, {65, "dash"}, {65, "teleport"}, {65, "turn"}, {69, "window"}}),
                 then(dashes(6, 2, 85, 16), then(volley_of_eight(8, 117), {{157, "main"}})))},
        // The player's dashes open their window at 2 and last 16 frames, the computer's at 5
        // and last 14; the shot leaves at 10 and the step ends at 25: 105 and 95.
        ChainCase{
            26, "zelbrin",
            then(dashes(1, 5, 0, 16, 2), {{80, "#6"}, {85, "window"}, {90, "shot"}, {105, "main"}}),
            then(dashes(1, 5, 0, 14), {{70, "#6"}, {75, "window"}, {80, "shot"}, {95, "main"}})},
        // Three dashes of 16; the teleport strike jumps at 1, dashes at 6, ends at 21: 69.
        ChainCase{43, "quorvan",
                  then(dashes(1, 3, 0, 16),
                       {{48, "#4"}, {49, "teleport"}, {53, "window"}, {54, "dash"}, {69, "main"}})},
        // Three dashes of 16 and one of 26: 74.
        ChainCase{44, "rembric", then(dashes(1, 4, 0, 16), {{48 + 26, "main"}})}),
    [](const auto& info) { return std::string(info.param.stem); });

// Record dmg 33; the teleport strike hits only from its strike, dashing from 120 px ahead.
TEST(FormLineHits, Dumarc) {
  expect_hits({4,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 33, 25, 4, -2, false},
                   {2, 40, 33, 25, 7, -2, false},
                   {3, 150, 33, 50, 10, -2, false},
               }});
}

// Record dmg 27.
TEST(FormLineHits, Nolvek) {
  expect_hits({14,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 27, 20, 3, -1, false},
                   {2, 40, 27, 20, 3, -1, false},
                   {3, 40, 27, 20, 3, -1, false},
                   {4, 40, 27, 40, 8, -1, false},
               }});
}

// Record dmg 33, blasts 16; step 3's downward knock-back is lost on the floor.
TEST(FormLineHits, Orthel) {
  expect_hits({15,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 33, 20, 4, -1, false},
                   {2, 40, 33, 20, 4, -1, false},
                   {3, 40, 33, 45, 8, 0, false},
                   {4, 0, 16, 4, 0, 0, false},
               }});
}

// Record dmg 30; step 5 lands 96 px ahead and 160 px up, where a flying opponent is hit at
// once, and step 6 140 px ahead; both knock back along their turned facing.
TEST(FormLineHits, Rathmoor) {
  expect_hits({18,
               {
                   //  step ahead  damage stun   h    v   heavy  turns  up
                   {1, 40, 30, 20, 4, -1, false},
                   {2, 40, 30, 20, 4, -1, false},
                   {3, 40, 30, 20, 4, -1, false},
                   {4, 40, 30, 40, 4, -7, false},
                   {5, 96, 30, 40, 6, 0, false, true, 160},
                   {6, 140, 30, 40, 6, 0, false, true},
               }});
}

// Record dmg 34; the rush deals half of it.
TEST(FormLineHits, Vandrel) {
  expect_hits({22,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 34, 20, 4, -1, false},
                   {2, 40, 34, 20, 4, -1, false},
                   {3, 40, 34, 20, 4, -1, false},
                   {4, 40, 17, 15, 5, 0, false},
               }});
}

// A rush that stays in contact (its opponent pinned against a wall) lands again at every
// clearing, each time a new hurt state with the rush's stun and knock-back, for exactly half
// the record's dmg: 17.5 of an odd 35. Then it reaches the wall itself and is pushed clear.
TEST(FormLineHits, VandrelsRushLandsAtEveryClearingWhileItKeepsContact) {
  HeadlessGame f;
  f.start_arena();
  f.g().pcdifficulty = 0;
  scr_fighter_stats(f.game, 22, Side::Player);
  f.g().p1dmg = 35;
  f.w().create(obj::o_floor, 542, kRosterFloor - 64);  // a wall right behind the opponent
  f.w().create(obj::main_object(1, Side::Computer), 530, kRosterFloor)->image_xscale = -1;
  const InstanceId rush =
      f.w().create(obj::combo_object(22, Side::Player, 4), 500, kRosterFloor)->id;
  std::vector<int> hits;
  InstanceId last{};
  double life = f.g().pchp;
  for (int n = 1; n <= 66 && f.w().find(rush); ++n) {
    f.run(1);
    Instance* now = f.w().first(obj::o_parent_pc);
    if (now->type != obj::o_pc_hurt || now->id == last) continue;
    last = now->id;
    hits.push_back(n);
    EXPECT_DOUBLE_EQ(life - f.g().pchp, 17.5) << "frame " << n;
    EXPECT_EQ(now->timer(0), 15) << "frame " << n;
    EXPECT_DOUBLE_EQ(now->hspeed(), 5) << "frame " << n;
    life = f.g().pchp;
  }
  EXPECT_EQ(hits, (std::vector<int>{2, 7, 12}));
}

// Record dmg 35, blasts 16; step 5 lands 80 px ahead and strikes back along its turned facing.
TEST(FormLineHits, Xandor) {
  expect_hits({24,
               {
                   //  step ahead  damage stun   h    v   heavy  turns
                   {1, 40, 35, 20, 4, -1, false},
                   {2, 40, 35, 20, 4, -1, false},
                   {3, 40, 35, 20, 4, -1, false},
                   {4, 40, 35, 40, 8, 0, false},
                   {5, 80, 35, 35, 4, -1, false, true},
                   {6, 40, 35, 25, 4, -1, false},
                   {7, 40, 35, 45, 7, 0, false},
                   {8, 0, 16, 4, 0, 0, false},
               }});
}

// Record dmg 33, blasts 15: the shot deals three times the blast damage; it leaves at frame 10,
// so its opponent stands ahead, not on it (the two are pushed apart meanwhile).
TEST(FormLineHits, Zelbrin) {
  expect_hits({26,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 33, 20, 5, -1, false},
                   {2, 40, 33, 20, 5, -1, false},
                   {3, 40, 33, 20, 5, -1, false},
                   {4, 40, 33, 20, 5, -1, false},
                   {5, 40, 33, 40, 9, 0, true},
                   {6, 60, 45, 4, 0, 0, false},
               }});
}

// Record dmg 31; steps 3 and 4 deal twice that, step 4's downward knock-back is lost on the
// floor.
TEST(FormLineHits, Quorvan) {
  expect_hits({43,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 31, 20, 4, 0, false},
                   {2, 40, 31, 20, 4, 0, false},
                   {3, 40, 62, 45, 8, 0, false},
                   {4, 110, 62, 45, 7, 0, true},
               }});
}

// Fighter 43's teleport strike is live from its creation, which comes in the timer phase of
// step 3's last frame: it lands on an opponent at the spot where step 3 ended, before it jumps.
TEST(FormLineHits, QuorvansTeleportStrikeLandsWhereStepThreeEndedBeforeItJumps) {
  HeadlessGame f;
  f.start_arena();
  f.g().pcdifficulty = 0;
  scr_fighter_stats(f.game, 43, Side::Player);
  Instance* third = f.w().create(obj::combo_object(43, Side::Player, 3), 500, kRosterFloor);
  auto* step = f.w().behaviour_of<ComboStep>(third);
  const InstanceId id = third->id;
  for (int n = 1; n <= 14; ++n) {
    f.run(1);
    step->hit = 1;  // it has landed, and the next step is asked for
    step->nextcombo = 1;
  }
  Instance* foe = f.w().create(obj::main_object(1, Side::Computer), third->x + 15, kRosterFloor);
  foe->image_xscale = -1;
  const double life = f.g().pchp;
  f.run(1);
  step->hit = 1;
  const double end_x = third->x;
  f.run(1);  // frame 16: step 3 ends and step 4 is made
  ASSERT_EQ(f.w().find(id), nullptr);
  Instance* fourth = f.w().first(obj::o_parent_p1);
  EXPECT_EQ(fourth->type, obj::combo_object(43, Side::Player, 4));
  EXPECT_DOUBLE_EQ(fourth->x, end_x) << "not yet jumped";
  EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, obj::o_pc_hurt);
  EXPECT_DOUBLE_EQ(life - f.g().pchp, 62);
}

// Record dmg 32.
TEST(FormLineHits, Rembric) {
  expect_hits({44,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 32, 25, 3, 0, false},
                   {2, 40, 32, 25, 3, 0, false},
                   {3, 40, 32, 25, 3, 0, false},
                   {4, 40, 32, 45, 9, 0, false},
               }});
}

}  // namespace
}  // namespace qv::test
