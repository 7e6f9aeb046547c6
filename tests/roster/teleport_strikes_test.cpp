// Teleport strikes against the room and their opponent: a refused spot (the room's edge or a
// solid) leaves the step where it was but it still turns, sounds and strikes; what a strike
// touches before and after it strikes; and a strike live from its creation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/fight_launch.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_registration.h"
#include "core/fighter/projectile.h"
#include "core/fighter_data.h"
#include "core/match/match_types.h"
#include "roster/roster.h"
#include "tests/support/energy_objects.h"
#include "tests/support/roster_checks.h"

namespace qv::test {
namespace {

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

TEST(TeleportStrikes, RefusedSpotsLeaveTheStepWhereItWasButItStillTurnsAndSounds) {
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

// A teleport strike whose jump ahead would leave the room stays at its x, plays its sounds all
// the same, turns where its row says so and strikes from there: fighter 28's climb is still
// tried at that x, fighter 40's step still turns live at the jump.
TEST(TeleportStrikes, ATeleportStrikeAtTheRoomsEdgeStaysSoundsTurnsAndStrikes) {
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
TEST(TeleportStrikes, TheTeleportStrikesOfJasmorAndKorlinHarmNothingBeforeTheStrike) {
  const TeleportRun jasmor = run_teleport_strike(36, 7, 400, 70, 180, 30);
  EXPECT_EQ(jasmor.first_hit, 6);
  const TeleportRun korlin = run_teleport_strike(37, 5, 400, 125, 0, 25);
  EXPECT_EQ(korlin.first_hit, 6);
}

// Fighter 37's strike keeps its facing: an opponent less than 125 px ahead is behind it after
// the jump and is never reached.
TEST(TeleportStrikes, KorlinsStrikeMovesAwayFromAnOpponentItJumpedPast) {
  const TeleportRun r = run_teleport_strike(37, 5, 400, 60, 0, 25);
  EXPECT_DOUBLE_EQ(r.x_after_teleport, 525);
  EXPECT_DOUBLE_EQ(r.facing_at_strike, 1);
  EXPECT_DOUBLE_EQ(r.hspeed_at_strike, 7);
  EXPECT_EQ(r.first_hit, 0);
}

// A jump that would leave the room keeps x: fighter 37 strikes on from where it stood, fighter
// 36 still climbs at that x and, turned at the strike, dashes back the way it came.
TEST(TeleportStrikes, ATeleportOutOfTheRoomKeepsXAndTheStrikeStillComes) {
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

// Fighter 43's teleport strike is live from its creation, which comes in the timer phase of
// step 3's last frame: it lands on an opponent at the spot where step 3 ended, before it jumps.
TEST(TeleportStrikes, QuorvansTeleportStrikeLandsWhereStepThreeEndedBeforeItJumps) {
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

}  // namespace
}  // namespace qv::test
