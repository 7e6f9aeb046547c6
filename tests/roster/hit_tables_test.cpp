// What each step of every fighter's chain does to a fighter 1 standing (or flying) where the
// step reaches it, on both sides, in fighter order: damage, stun, knock-back and effect.
#include <gtest/gtest.h>

#include <string>

#include "roster/fighter_table.h"
#include "tests/support/roster_checks.h"

namespace qv::test {
namespace {

class HitTable : public ::testing::TestWithParam<FighterHits> {};

TEST_P(HitTable, EachStepLandsWithItsDamageStunAndKnockBack) {
  expect_hits(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Roster, HitTable,
    ::testing::Values(
        // Record dmg 33, blasts 16. The volley's blast stuns for the main object's idle timer 0
        // + 5.
        FighterHits{2,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 33, 35, 4, 0, false},
                        {2, 40, 33, 35, 5, -1, false},
                        {3, 40, 33, 35, 5, 0, false},
                        {4, 40, 33, 60, 10, -1, true},
                        {5, 0, 16, 4, 0, 0, false},
                    }},
        // Record dmg 32; the last step adds 30 and its downward knock-back is lost on the floor.
        FighterHits{3,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 32, 30, 4, -1, false},
                        {2, 40, 32, 30, 4, 0, false},
                        {3, 40, 32, 30, 4, -1, false},
                        {4, 40, 62, 60, 1, 0, false},
                    }},
        // Record dmg 33; the teleport strike hits only from its strike, dashing from 120 px ahead.
        FighterHits{4,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 33, 25, 4, -2, false},
                        {2, 40, 33, 25, 7, -2, false},
                        {3, 150, 33, 50, 10, -2, false},
                    }},
        // Record dmg 35; the teleport strikes hit where they land and knock back along the turned
        // facing; step 3's downward knock-back is lost on the floor.
        FighterHits{5,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns
                        {1, 40, 35, 30, 6, 0, false},
                        {2, 100, 35, 30, 6, 0, false, true},
                        {3, 129, 35, 50, 2, 0, true, true},
                    }},
        // Record dmg 27, blasts 14: the shot deals four times the blast damage. A blast stuns for
        // the
        // victim's idle timer 0 + 5.
        FighterHits{6,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 27, 20, 3, -1, false},
                        {2, 40, 27, 20, 3, -1, false},
                        {3, 40, 27, 40, 8, -1, false},
                        {4, 0, 56, 4, 0, 0, false},
                    }},
        // Record dmg 34; the last step adds 50 on both sides.
        FighterHits{7,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 34, 30, 4, -1, false},
                        {2, 40, 34, 30, 4, -2, false},
                        {3, 40, 84, 50, 8, 0, true},
                    }},
        // Record dmg 33; the finisher adds 30 and knocks back not at all.
        FighterHits{8,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 33, 20, 4, -1, false},
                        {2, 40, 33, 20, 7, 0, false},
                        {3, 40, 63, 30, 0, 0, true},
                    }},
        // Record dmg 32, blasts 15: the teleport strike adds 30 and the shot deals five times the
        // blast.
        FighterHits{9,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 32, 20, 4, -1, false},
                        {2, 40, 32, 35, 6, -1, false},
                        {3, 80, 62, 40, 10, 0, true},
                        {4, 0, 75, 4, 0, 0, false},
                    }},
        // Record dmg 32; the last step adds 30.
        FighterHits{10,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 32, 25, 4, -1, false},
                        {2, 40, 32, 25, 4, -1, false},
                        {3, 40, 62, 45, 10, -1, true},
                    }},
        // Record dmg 30, blasts 15: each shot of the volley deals twice the blast damage, fired
        // from
        // 96 px above.
        FighterHits{11,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 30, 20, 4, -1, false},
                        {2, 40, 30, 20, 4, -1, false},
                        {3, 40, 30, 40, 7, -4, false},
                        {4, 150, 30, 4, 0, 0, false},
                    }},
        // Record dmg 33, blasts 16. Step 3 lands 70 px ahead and turns; step 5's downward
        // knock-back is
        // lost on the floor; the shot deals ten times the blast damage.
        FighterHits{12,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns
                        {1, 40, 33, 20, 4, -1, false},
                        {2, 40, 33, 20, 4, -1, false},
                        {3, 72, 33, 20, 4, -1, false, true},
                        {4, 40, 33, 20, 4, -1, false},
                        {5, 40, 33, 20, 5, 0, true},
                        {6, 0, 160, 4, 0, 0, false},
                    }},
        // Record dmg 34; the teleport strikes land 75 and 130 px ahead, turned, the last 30 above
        // the
        // record with the ordinary hit spark.
        FighterHits{13,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns
                        {1, 40, 34, 20, 4, -1, false},
                        {2, 40, 34, 20, 4, -1, false},
                        {3, 40, 34, 20, 4, -1, false},
                        {4, 40, 34, 40, 8, -1, false},
                        {5, 77, 34, 40, 8, -1, false, true},
                        {6, 132, 64, 40, 10, 0, false, true},
                    }},
        // Record dmg 27.
        FighterHits{14,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 27, 20, 3, -1, false},
                        {2, 40, 27, 20, 3, -1, false},
                        {3, 40, 27, 20, 3, -1, false},
                        {4, 40, 27, 40, 8, -1, false},
                    }},
        // Record dmg 33, blasts 16; step 3's downward knock-back is lost on the floor.
        FighterHits{15,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 33, 20, 4, -1, false},
                        {2, 40, 33, 20, 4, -1, false},
                        {3, 40, 33, 45, 8, 0, false},
                        {4, 0, 16, 4, 0, 0, false},
                    }},
        // Record dmg 35. Step 4 lands 120 px ahead and throws straight up; step 5 lands 24 px ahead
        // and
        // 126 px up, at twice the record, so its victim flies there.
        FighterHits{16,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns  up
                        {1, 40, 35, 20, 5, -1, false},
                        {2, 40, 35, 20, 5, -1, false},
                        {3, 40, 35, 40, 10, 0, false},
                        {4, 140, 35, 40, 0, -7, false, true},
                        {5, 44, 70, 40, 8, 0, true, true, 126},
                    }},
        // Record dmg 32, blasts 16. The fourth step stuns for 45 frames on the player's side.
        FighterHits{17,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 32, 20, 5, -1, false},
                        {2, 40, 32, 20, 5, -1, false},
                        {3, 40, 32, 20, 5, -1, false},
                        {4, 40, 62, 45, 8, -1, true, false, 0, 50},
                        {5, 0, 16, 4, 0, 0, false},
                    }},
        // Record dmg 30; step 5 lands 96 px ahead and 160 px up, where a flying opponent is hit at
        // once, and step 6 140 px ahead; both knock back along their turned facing.
        FighterHits{18,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns  up
                        {1, 40, 30, 20, 4, -1, false},
                        {2, 40, 30, 20, 4, -1, false},
                        {3, 40, 30, 20, 4, -1, false},
                        {4, 40, 30, 40, 4, -7, false},
                        {5, 96, 30, 40, 6, 0, false, true, 160},
                        {6, 140, 30, 40, 6, 0, false, true},
                    }},
        // Record dmg 33, blasts 16 with the record's own blast picture.
        FighterHits{19,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 33, 20, 4, -1, false},
                        {2, 40, 33, 20, 4, -1, false},
                        {3, 40, 33, 20, 4, -1, false},
                        {4, 40, 33, 40, 8, 0, false},
                        {5, 0, 16, 4, 0, 0, false},
                    }},
        // Record dmg 29. Step 4 launches; the dive comes down 16 px ahead, 30 above the record, and
        // its
        // downward knock-back is lost on the floor.
        FighterHits{20,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 29, 20, 4, -1, false},
                        {2, 40, 29, 20, 4, -1, false},
                        {3, 40, 29, 20, 4, -1, false},
                        {4, 40, 29, 35, 2, -7, false},
                        {5, 16, 59, 35, 0, 0, false},
                    }},
        // Record dmg 30, blasts 15: the shot deals five times the blast damage.
        FighterHits{21,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 30, 20, 4, -1, false},
                        {2, 40, 30, 20, 4, -1, false},
                        {3, 40, 30, 20, 4, -1, false},
                        {4, 40, 30, 30, 8, -1, false},
                        {5, 0, 75, 4, 0, 0, false},
                    }},
        // Record dmg 34; the rush deals half of it.
        FighterHits{22,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 34, 20, 4, -1, false},
                        {2, 40, 34, 20, 4, -1, false},
                        {3, 40, 34, 20, 4, -1, false},
                        {4, 40, 17, 15, 5, 0, false},
                    }},
        // Record dmg 33, blasts 16: the wind-up strike lands 64 ahead and 156 up at double damage
        // on a
        // flying opponent there; the volley's blasts deal twice the blast damage (its opponent
        // stands
        // ahead: in the 15 frames before the first shot one standing on the step is pushed aside).
        FighterHits{23,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns  up
                        {1, 40, 33, 20, 4, -1, false},
                        {2, 40, 33, 20, 4, -1, false},
                        {3, 40, 33, 45, 6, -6, false},
                        {4, 100, 66, 20, 6, -1, true, false, 156},
                        {5, 60, 32, 4, 0, 0, false},
                    }},
        // Record dmg 35, blasts 16; step 5 lands 80 px ahead and strikes back along its turned
        // facing.
        FighterHits{24,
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
                    }},
        // Record dmg 36; the finisher doubles it and leaves the victim where it stands.
        FighterHits{25,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 36, 20, 4, -1, false},
                        {2, 40, 36, 20, 4, -1, false},
                        {3, 40, 36, 20, 4, -1, false},
                        {4, 40, 72, 20, 0, 0, true},
                    }},
        // Record dmg 33, blasts 15: the shot deals three times the blast damage; it leaves at frame
        // 10,
        // so its opponent stands ahead, not on it (the two are pushed apart meanwhile).
        FighterHits{26,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 33, 20, 5, -1, false},
                        {2, 40, 33, 20, 5, -1, false},
                        {3, 40, 33, 20, 5, -1, false},
                        {4, 40, 33, 20, 5, -1, false},
                        {5, 40, 33, 40, 9, 0, true},
                        {6, 60, 45, 4, 0, 0, false},
                    }},
        // Record dmg 33, blasts 16: the teleport strike lands past an opponent 80 px ahead and
        // strikes
        // it on the way back; the delayed shot deals three times the blast damage.
        FighterHits{27,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns
                        {1, 40, 33, 20, 4, -1, false},
                        {2, 40, 33, 20, 4, -1, false},
                        {3, 40, 33, 20, 4, -1, false},
                        {4, 40, 33, 40, 7, 0, true},
                        {5, 80, 33, 35, 5, -1, false, true},
                        {6, 60, 48, 4, 0, 0, false},
                    }},
        // Record dmg 33: the teleport strike is live as it lands, 70 ahead and 120 up, turned, and
        // drives a flying opponent down at double damage.
        FighterHits{28,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns  up
                        {1, 40, 33, 20, 4, 0, false},
                        {2, 40, 33, 20, 4, -1, false},
                        {3, 40, 33, 20, 1, -8, false},
                        {4, 60, 66, 30, 4, 10, true, true, 120},
                    }},
        // Record dmg 33; the last step's straight-down knock-back is lost on the floor.
        FighterHits{29,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 33, 20, 6, -1, false},
                        {2, 40, 33, 20, 6, 0, false},
                        {3, 40, 33, 20, 10, -1, false},
                        {4, 130, 33, 20, 6, -1, false},
                        {5, 40, 33, 40, 0, 0, false},
                    }},
        // Record dmg 27: combo 4 lands past an opponent 110 px ahead and launches it on the way
        // back;
        // combo 5 climbs 125 px, 25 px on, and strikes a flying opponent back toward the start.
        FighterHits{30,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns  up
                        {1, 40, 27, 20, 4, 0, false},
                        {2, 40, 27, 20, 4, 0, false},
                        {3, 40, 27, 50, 8, 0, true},
                        {4, 110, 27, 50, 0, -6, true, true},
                        {5, 0, 27, 50, 8, 0, true, true, 125},
                    }},
        // Record dmg 28: the rush takes half of it a hit, the finisher twice it.
        FighterHits{31,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 28, 20, 5, 0, false},
                        {2, 40, 28, 20, 5, -1, false},
                        {3, 40, 14, 20, 5, 0, false},
                        {4, 40, 56, 50, 9, 0, false},
                    }},
        // Record dmg 31: combo 4 launches straight up; combo 5 lands 20 px behind and 150 px up and
        // strikes a flying opponent forward; combo 6 lands 150 px ahead, and its downward push is
        // lost
        // on the floor.
        FighterHits{32,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns  up
                        {1, 40, 31, 20, 4, 0, false},
                        {2, 40, 31, 20, 4, 0, false},
                        {3, 40, 31, 20, 4, 0, false},
                        {4, 40, 31, 50, 0, -8, true},
                        {5, 20, 31, 50, 8, 0, true, false, 150},
                        {6, 190, 31, 50, 0, 0, true},
                    }},
        // Record dmg 29: the faster third and fourth push harder, the finisher deals double.
        FighterHits{33,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 29, 20, 4, 0, false},
                        {2, 40, 29, 20, 4, 0, false},
                        {3, 40, 29, 20, 6, 0, false},
                        {4, 40, 29, 20, 5, 0, false},
                        {5, 40, 58, 40, 10, 0, true},
                    }},
        // Record dmg 29, blasts 14: the volley's blasts are the record's own; the teleport strike
        // is
        // live where it lands, 96 px ahead.
        FighterHits{34,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 29, 20, 4, 0, false},
                        {2, 40, 29, 20, 4, 0, false},
                        {3, 40, 29, 45, 10, 0, true},
                        {4, 0, 14, 4, 0, 0, false},
                        {5, 100, 29, 20, 4, 0, false},
                    }},
        // Record dmg 30, blasts 15: the teleport strikes land 48 px ahead and 100 px up, turned,
        // and
        // strike a flying opponent there; the second stuns for 20 frames on the computer's side.
        // The
        // volley's opponent stands ahead: in the 10 frames before the first shot one standing on
        // the
        // step is pushed aside.
        FighterHits{35,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns  up   pc stun
                        {1, 40, 30, 20, 4, -1, false},
                        {2, 40, 30, 20, 4, -1, false},
                        {3, 40, 30, 50, 1, -8, true},
                        {4, 20, 30, 20, 1, -8, true, true, 100},
                        {5, 20, 30, 50, 8, 0, true, true, 100, 20},
                        {6, 60, 15, 4, 0, 0, false},
                    }},
        // Record dmg 32: the sixth step lifts; the seventh lands 80 px ahead and 180 px up, turns,
        // and
        // drives a flying opponent down and back toward the start.
        FighterHits{36,
                    {
                        //  step ahead  damage stun   h    v   heavy  turns  up
                        {1, 40, 32, 20, 4, 0, false},
                        {2, 40, 32, 20, 4, 0, false},
                        {3, 40, 32, 20, 4, -1, false},
                        {4, 40, 32, 20, 4, -1, false},
                        {5, 40, 32, 20, 4, -1, false},
                        {6, 40, 32, 45, 4, -8, false},
                        {7, 60, 32, 45, 2, 10, true, true, 180},
                    }},
        // Record dmg 34: the fourth step drives the victim away; the fifth lands 125 px ahead and
        // strikes on in the same facing.
        FighterHits{37,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 34, 20, 5, -1, false},
                        {2, 40, 34, 20, 5, -1, false},
                        {3, 40, 34, 20, 5, -1, false},
                        {4, 40, 34, 40, 10, 0, true},
                        {5, 150, 34, 40, 10, 0, true},
                    }},
        // Record dmg 30 for both: the finishers deal double and push 10 px per frame.
        FighterHits{38,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 30, 20, 4, 0, false},
                        {2, 40, 30, 20, 4, -1, false},
                        {3, 40, 30, 20, 4, 0, false},
                        {4, 40, 60, 45, 10, 0, false},
                    }},
        FighterHits{39,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 30, 20, 4, 0, false},
                        {2, 40, 30, 20, 4, 0, false},
                        {3, 40, 30, 20, 4, 0, false},
                        {4, 40, 60, 40, 10, 0, false},
                    }},
        // Record dmg 35: the teleport strike is live where it lands, 64 px ahead.
        FighterHits{40,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 35, 25, 4, -1, false},
                        {2, 40, 35, 25, 4, -1, false},
                        {3, 40, 35, 40, 8, -1, true},
                        {4, 70, 35, 40, 8, -1, true},
                    }},
        // Record dmg 32: the finisher deals double and barely pushes.
        FighterHits{41,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 32, 20, 4, -1, false},
                        {2, 40, 32, 20, 4, -1, false},
                        {3, 40, 32, 20, 4, -1, false},
                        {4, 40, 32, 35, 5, 0, true},
                        {5, 40, 64, 30, 1, 0, false},
                    }},
        // Record dmg 35: the finisher stuns for 60 frames and pushes 10 px per frame.
        FighterHits{42,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 35, 20, 4, -1, false},
                        {2, 40, 35, 20, 4, -1, false},
                        {3, 40, 35, 20, 4, -1, false},
                        {4, 40, 35, 20, 4, -1, false},
                        {5, 40, 35, 60, 10, 0, true},
                    }},
        // Record dmg 31; steps 3 and 4 deal twice that, step 4's downward knock-back is lost on the
        // floor.
        FighterHits{43,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 31, 20, 4, 0, false},
                        {2, 40, 31, 20, 4, 0, false},
                        {3, 40, 62, 45, 8, 0, false},
                        {4, 110, 62, 45, 7, 0, true},
                    }},
        // Record dmg 32.
        FighterHits{44,
                    {
                        //  step ahead  damage stun   h    v   heavy
                        {1, 40, 32, 25, 3, 0, false},
                        {2, 40, 32, 25, 3, 0, false},
                        {3, 40, 32, 25, 3, 0, false},
                        {4, 40, 32, 45, 9, 0, false},
                    }}),
    [](const auto& info) { return std::string(fighter_row(info.param.fighter)->stem); });

}  // namespace
}  // namespace qv::test
