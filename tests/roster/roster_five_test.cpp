// Fighters 30 to 39: each chain on both sides frame by frame, each step's hit, the turns of the
// teleport strikes of fighters 30 and 36, the facing fighter 37's keeps, and the computer-only
// rise of 38 and 39.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fighter/fighter_registration.h"
#include "core/fighter/projectile.h"
#include "core/game.h"
#include "roster/roster.h"
#include "tests/support/roster_checks.h"

namespace qv::test {
namespace {

// Fighter 38's and 39's: three dashes of 16 and the finisher's 26: 74.
Timeline four_dashes_of_sixteen() {
  return then(dashes(1, 3, 0, 16), {{48, "#4"}, {49, "dash"}, {53, "window"}, {74, "main"}});
}

class RosterFiveChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(RosterFiveChain, RunsOnTheFramesOfItsRowsOnBothSides) {
  expect_whole_chain(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    RosterFive, RosterFiveChain,
    ::testing::Values(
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
        ChainCase{39, "mavren", four_dashes_of_sixteen()}),
    [](const auto& info) { return std::string(info.param.stem); });

// Dashes of 17, 17 and 18; the teleport strikes jump and turn at 1, strike live at 6 and end 20
// and 16 frames later: 100. After two turns the main object faces as the chain began.
TEST(RosterFive, DovrinsChainEndsFacingAsItBegan) {
  const std::vector<double> facings =
      expect_whole_chain({30, "dovrin",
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
                                                                                 {100, "main"}})});
  EXPECT_EQ(facings, (std::vector<double>{1, -1}));
}

// Record dmg 27: combo 4 lands past an opponent 110 px ahead and launches it on the way back;
// combo 5 climbs 125 px, 25 px on, and strikes a flying opponent back toward the start.
TEST(RosterFiveHits, Dovrin) {
  expect_hits({30,
               {
                   //  step ahead  damage stun   h    v   heavy  turns  up
                   {1, 40, 27, 20, 4, 0, false},
                   {2, 40, 27, 20, 4, 0, false},
                   {3, 40, 27, 50, 8, 0, true},
                   {4, 110, 27, 50, 0, -6, true, true},
                   {5, 0, 27, 50, 8, 0, true, true, 125},
               }});
}

// Record dmg 28: the rush takes half of it a hit, the finisher twice it.
TEST(RosterFiveHits, Embrin) {
  expect_hits({31,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 28, 20, 5, 0, false},
                   {2, 40, 28, 20, 5, -1, false},
                   {3, 40, 14, 20, 5, 0, false},
                   {4, 40, 56, 50, 9, 0, false},
               }});
}

// Record dmg 31: combo 4 launches straight up; combo 5 lands 20 px behind and 150 px up and
// strikes a flying opponent forward; combo 6 lands 150 px ahead, and its downward push is lost
// on the floor.
TEST(RosterFiveHits, Falmor) {
  expect_hits({32,
               {
                   //  step ahead  damage stun   h    v   heavy  turns  up
                   {1, 40, 31, 20, 4, 0, false},
                   {2, 40, 31, 20, 4, 0, false},
                   {3, 40, 31, 20, 4, 0, false},
                   {4, 40, 31, 50, 0, -8, true},
                   {5, 20, 31, 50, 8, 0, true, false, 150},
                   {6, 190, 31, 50, 0, 0, true},
               }});
}

// Record dmg 29: the faster third and fourth push harder, the finisher deals double.
TEST(RosterFiveHits, Gorvath) {
  expect_hits({33,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 29, 20, 4, 0, false},
                   {2, 40, 29, 20, 4, 0, false},
                   {3, 40, 29, 20, 6, 0, false},
                   {4, 40, 29, 20, 5, 0, false},
                   {5, 40, 58, 40, 10, 0, true},
               }});
}

// Record dmg 29, blasts 14: the volley's blasts are the record's own; the teleport strike is
// live where it lands, 96 px ahead.
TEST(RosterFiveHits, Harlen) {
  expect_hits({34,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 29, 20, 4, 0, false},
                   {2, 40, 29, 20, 4, 0, false},
                   {3, 40, 29, 45, 10, 0, true},
                   {4, 0, 14, 4, 0, 0, false},
                   {5, 100, 29, 20, 4, 0, false},
               }});
}

// Record dmg 30, blasts 15: the teleport strikes land 48 px ahead and 100 px up, turned, and
// strike a flying opponent there; the second stuns for 20 frames on the computer's side. The
// volley's opponent stands ahead: in the 10 frames before the first shot one standing on the
// step is pushed aside.
TEST(RosterFiveHits, Ilvane) {
  expect_hits({35,
               {
                   //  step ahead  damage stun   h    v   heavy  turns  up   pc stun
                   {1, 40, 30, 20, 4, -1, false},
                   {2, 40, 30, 20, 4, -1, false},
                   {3, 40, 30, 50, 1, -8, true},
                   {4, 20, 30, 20, 1, -8, true, true, 100},
                   {5, 20, 30, 50, 8, 0, true, true, 100, 20},
                   {6, 60, 15, 4, 0, 0, false},
               }});
}

// The eighth of the nine shots is the heavy one: its own picture, five times the blast damage
// at half the blast speed; the ninth is ordinary again.
TEST(RosterFive, IlvanesEighthShotIsTheHeavyOne) {
  HeadlessGame f;
  f.start_arena();
  scr_fighter_stats(f.game, 35, Side::Player);
  f.w().create(obj::o_parent_pc, 20, kRosterFloor);  // behind: the blasts fly on ahead
  f.w().create(obj::combo_object(35, Side::Player, 6), 400, kRosterFloor);
  f.run(35);  // shots at 10, 13, ..., 34
  const std::vector<Instance*> shots = f.w().all_of(obj::o_p1_bola);
  ASSERT_EQ(shots.size(), 9u);
  const SideRecord r = side_record(f.g(), Side::Player);
  for (std::size_t k = 0; k < shots.size(); ++k) {
    auto* blast = f.w().behaviour_of<BlastState>(shots[k]);
    ASSERT_NE(blast, nullptr);
    const bool heavy = k == 7;
    EXPECT_EQ(shots[k]->sprite_index, heavy ? spr::s_ilvane_bola2 : r.bolaspr) << "shot " << k + 1;
    EXPECT_DOUBLE_EQ(blast->dmg, heavy ? r.boladmg * 5 : r.boladmg) << "shot " << k + 1;
    EXPECT_DOUBLE_EQ(blast->spd, heavy ? r.bolaspd / 2 : r.bolaspd) << "shot " << k + 1;
  }
}

// Record dmg 32: the sixth step lifts; the seventh lands 80 px ahead and 180 px up, turns, and
// drives a flying opponent down and back toward the start.
TEST(RosterFiveHits, Jasmor) {
  expect_hits({36,
               {
                   //  step ahead  damage stun   h    v   heavy  turns  up
                   {1, 40, 32, 20, 4, 0, false},
                   {2, 40, 32, 20, 4, 0, false},
                   {3, 40, 32, 20, 4, -1, false},
                   {4, 40, 32, 20, 4, -1, false},
                   {5, 40, 32, 20, 4, -1, false},
                   {6, 40, 32, 45, 4, -8, false},
                   {7, 60, 32, 45, 2, 10, true, true, 180},
               }});
}

// Record dmg 34: the fourth step drives the victim away; the fifth lands 125 px ahead and
// strikes on in the same facing.
TEST(RosterFiveHits, Korlin) {
  expect_hits({37,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 34, 20, 5, -1, false},
                   {2, 40, 34, 20, 5, -1, false},
                   {3, 40, 34, 20, 5, -1, false},
                   {4, 40, 34, 40, 10, 0, true},
                   {5, 150, 34, 40, 10, 0, true},
               }});
}

// One teleport strike created `ahead` px behind its opponent's spot (up: the opponent flies that
// high), run for `frames` frames: the frame of the first hit (0: none), and the step itself.
struct TeleportRun {
  int first_hit = 0;
  double x_after_teleport = 0, y_after_teleport = 0;
  double facing_at_strike = 0, hspeed_at_strike = 0;
};
TeleportRun run_teleport_strike(int fighter, int step, double x, double ahead, double up,
                                int frames) {
  HeadlessGame f;
  f.start_arena();
  scr_fighter_stats(f.game, fighter, Side::Player);
  f.g().pcdifficulty = 0;
  Instance* foe = f.w().create(obj::main_object(1, Side::Computer), x + ahead, kRosterFloor - up);
  foe->image_xscale = -1;
  if (up > 0) f.w().behaviour_of<FighterState>(foe)->fly = 1;
  Instance* me = f.w().create(obj::combo_object(fighter, Side::Player, step), x, kRosterFloor);
  TeleportRun out;
  for (int n = 1; n <= frames; ++n) {
    f.run(1);
    if (n == 1) {
      out.x_after_teleport = me->x;
      out.y_after_teleport = me->y;
    }
    if (n == 6) {
      out.facing_at_strike = me->image_xscale;
      out.hspeed_at_strike = me->hspeed();
    }
    if (!out.first_hit && f.w().first(obj::o_parent_pc)->type == obj::o_pc_hurt) out.first_hit = n;
  }
  return out;
}

// Between the teleport and the strike both steps touch their opponent without harm; the strike
// lands at once.
TEST(RosterFive, TheTeleportStrikesOfJasmorAndKorlinHarmNothingBeforeTheStrike) {
  const TeleportRun jasmor = run_teleport_strike(36, 7, 400, 70, 180, 30);
  EXPECT_EQ(jasmor.first_hit, 6);
  const TeleportRun korlin = run_teleport_strike(37, 5, 400, 125, 0, 25);
  EXPECT_EQ(korlin.first_hit, 6);
}

// Fighter 37's strike keeps its facing: an opponent less than 125 px ahead is behind it after
// the jump and is never reached.
TEST(RosterFive, KorlinsStrikeMovesAwayFromAnOpponentItJumpedPast) {
  const TeleportRun r = run_teleport_strike(37, 5, 400, 60, 0, 25);
  EXPECT_DOUBLE_EQ(r.x_after_teleport, 525);
  EXPECT_DOUBLE_EQ(r.facing_at_strike, 1);
  EXPECT_DOUBLE_EQ(r.hspeed_at_strike, 7);
  EXPECT_EQ(r.first_hit, 0);
}

// A jump that would leave the room keeps x: fighter 37 strikes on from where it stood, fighter
// 36 still climbs at that x and, turned at the strike, dashes back the way it came.
TEST(RosterFive, ATeleportOutOfTheRoomKeepsXAndTheStrikeStillComes) {
  const TeleportRun korlin = run_teleport_strike(37, 5, 1500, -300, 0, 10);
  EXPECT_DOUBLE_EQ(korlin.x_after_teleport, 1500);
  EXPECT_DOUBLE_EQ(korlin.y_after_teleport, kRosterFloor);
  EXPECT_DOUBLE_EQ(korlin.hspeed_at_strike, 7);
  const TeleportRun jasmor = run_teleport_strike(36, 7, 1560, -300, 0, 10);
  EXPECT_DOUBLE_EQ(jasmor.x_after_teleport, 1560);
  EXPECT_DOUBLE_EQ(jasmor.y_after_teleport, kRosterFloor - 180);
  EXPECT_DOUBLE_EQ(jasmor.facing_at_strike, -1);
  EXPECT_DOUBLE_EQ(jasmor.hspeed_at_strike, -5);
}

// Record dmg 30 for both: the finishers deal double and push 10 px per frame.
TEST(RosterFiveHits, LothmarAndMavren) {
  expect_hits({38,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 30, 20, 4, 0, false},
                   {2, 40, 30, 20, 4, -1, false},
                   {3, 40, 30, 20, 4, 0, false},
                   {4, 40, 60, 45, 10, 0, false},
               }});
  expect_hits({39,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 30, 20, 4, 0, false},
                   {2, 40, 30, 20, 4, 0, false},
                   {3, 40, 30, 20, 4, 0, false},
                   {4, 40, 60, 40, 10, 0, false},
               }});
}

// The computer's volley lands its blasts but never a melee hit of its own, so its chain ends
// with the volley at frame 46, as it began, and its teleport strike is never made.
TEST(RosterFive, HarlensComputerChainEndsWithTheVolley) {
  HeadlessGame f;
  f.start_arena();
  f.g().pcdifficulty = 0;
  scr_fighter_stats(f.game, 34, Side::Computer);
  side_record(f.g(), Side::Computer).obj = obj::main_object(34, Side::Computer);
  f.w().create(obj::main_object(1, Side::Player), 1000, kRosterFloor);
  Instance* volley = f.w().create(obj::combo_object(34, Side::Computer, 4), 1100, kRosterFloor);
  volley->image_xscale = -1;
  const double life = f.g().p1hp;
  f.run(46);
  EXPECT_LT(f.g().p1hp, life) << "the blasts landed";
  EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, obj::main_object(34, Side::Computer));
  EXPECT_EQ(f.w().count(obj::combo_object(34, Side::Computer, 5)), 0);
}

// The computer's rush (fighter 31's combo 3) chains only on a hit that one of its Steps sees
// with the window open: timers run before the Step, so a hit landed in frame 0 or 1, or just
// before a clearing (6, 11, ..., 26), is cleared unseen, and one in frame 40 comes after its
// last Step. Any other hit from frame 2 to 39 leads to combo 4.
TEST(RosterFive, EmbrinsComputerRushChainsOnAHitItsStepCanSee) {
  const std::vector<int> unseen = {0, 1, 6, 11, 16, 21, 26, 40};
  const TypeId finisher = obj::combo_object(31, Side::Computer, 4);
  for (int landed = 0; landed <= 40; ++landed) {
    HeadlessGame f;
    f.start_arena();
    f.g().pcdifficulty = 0;
    scr_fighter_stats(f.game, 31, Side::Computer);
    Instance* rush = f.w().create(obj::combo_object(31, Side::Computer, 3), 1100, kRosterFloor);
    rush->image_xscale = -1;
    const InstanceId id = rush->id;
    // Spent after frame `landed`'s collisions, as a hit landed then leaves it.
    for (int n = 0; n <= 41 && f.w().find(id); ++n) {
      if (n > 0) f.run(1);
      if (n == landed && f.w().find(id)) f.w().behaviour_of<ComboStep>(f.w().find(id))->hit = 1;
    }
    const bool chains = std::find(unseen.begin(), unseen.end(), landed) == unseen.end();
    EXPECT_EQ(f.w().first(obj::o_parent_pc)->type == finisher, chains) << "hit in frame " << landed;
  }
}

// Only the computer's 38 and 39 have a way up, on the charge key into fighter 7; the player's
// have no form change at all.
TEST(RosterFive, OnlyTheComputersLothmarAndMavrenRise) {
  HeadlessGame f;
  for (const FighterDef* def : {&kLothmar, &kMavren}) {
    const FighterRow& data = *f.game.fighters.row(def->number);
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
