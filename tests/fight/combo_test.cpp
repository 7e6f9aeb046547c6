// Combo steps: the frames of each kind, fighter 1's chain, the chain window, the computer's
// chaining on hits, damage at creation, closing in, solids and the held last frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <set>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_step.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/main_object.h"
#include "core/fighter/projectile.h"
#include "core/fighter_record.h"
#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "engine/input.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"
#include "tests/support/case_names.h"
#include "tests/support/chain_watcher.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

constexpr double kFloor = 540;
// Fighters whose numbers the chains written in a test stand in on.
constexpr int kStandIn = 40;  // four steps a side
constexpr int kStandInOfFive = 23;

// A chain of one step given as a row, registered as fighter `fighter`'s player chain, created
// at (x, y) facing right in the empty arena and watched until it is back to the main object.
Timeline step_timeline(const ComboStepRow& row, int frames, double x = 500, double y = kFloor) {
  HeadlessGame f;
  f.add_chain(kStandIn, "test", Side::Player, std::array{row});
  f.start_arena();
  f.g().p1boladmg = 10;
  f.g().p1bolaspd = 8;
  f.w().create(obj::combo_object(kStandIn, Side::Player, 1), x, y);
  return Watcher(f, Side::Player).run(frames);
}

struct KindCase {
  const char* name;
  ComboStepRow row;
  double y;
  Timeline expected;  // frames as the fighter Parts give them
};
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

class KindTimeline : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindTimeline, EventsFallOnTheFramesOfTheKind) {
  const KindCase& c = GetParam();
  const int last = c.expected.back().frame;
  Timeline got = step_timeline(c.row, last + 2, 500, c.y);
  Timeline expected = c.expected;
  EXPECT_EQ(got, expected) << c.name;
}

constexpr SpriteId kStepPicture = spr::s_braskel_combo1;  // any 5-frame fighter picture
// A blast picture of a step's own: a number no manifest row has, so only the step can have set it.
constexpr SpriteId kStepBlast = 1209;
const std::string kMain = "o_p1_arvel";
const std::string kStep = "o_p1_test_combo1";

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTimeline,
    ::testing::Values(
        // Fighter 2's steps 1 to 4: dash at 1, end at 21.
        KindCase{"dash strike",
                 {.kind = ComboKind::Dash, .sprite = kStepPicture, .spd = 5, .end = 20},
                 kFloor,
                 {{0, kStep}, {1, "dash"}, {5, "window"}, {21, kMain}}},
        // Fighter 16's step 4: teleport and turn at 1 (live from it), strike at 6, end at 21.
        KindCase{"teleport strike",
                 {.kind = ComboKind::TeleportStrike,
                  .sprite = kStepPicture,
                  .spd = 1,
                  .live = LiveFrom::Teleport,
                  .wait = 5,
                  .end = 15,
                  .dx = 120,
                  .teleport_sound = snd::sn_tp,
                  .turn = TurnAt::Teleport},
                 kFloor,
                 {{0, kStep},
                  {1, "teleport"},
                  {1, "turn"},
                  {1, "live"},
                  {5, "window"},
                  {6, "dash"},
                  {21, kMain}}},
        // Fighter 20's step 5: teleport (16, -190) and dive at 1, end at 31.
        KindCase{
            "instant teleport strike, dive",
            {.kind = ComboKind::InstantTeleport,
             .sprite = kStepPicture,
             .dmg = combo_dmg::plus(30),
             .spd = 7,
             .cooldownother = 35,
             .vspdother = 11,
             .live = LiveFrom::Strike,
             .end = 30,
             .dx = 16,
             .dy = -190,
             .how = TeleportHow::Sounded,
             .dive = true},
            kFloor - 200,  // in the air, so the dive has room
            {{0, kStep}, {1, "dive"}, {1, "teleport"}, {1, "live"}, {5, "window"}, {31, kMain}}},
        // Fighter 23's step 4: a 5-frame wind-up, then teleport and dash at 6, end at 22.
        KindCase{
            "instant teleport strike, wind-up",
            {.kind = ComboKind::InstantTeleport,
             .sprite = kStepPicture,
             .dmg = combo_dmg::kDouble,
             .spd = 5,
             .live = LiveFrom::Strike,
             .wait = 5,
             .end = 16,
             .dx = 64,
             .dy = -156},
            kFloor,
            {{0, kStep}, {5, "window"}, {6, "dash"}, {6, "teleport"}, {6, "live"}, {22, kMain}}},
        // Fighter 21's step 5: one shot at 1, end at 21.
        KindCase{"special shot",
                 {.kind = ComboKind::SpecialShot,
                  .sprite = kStepPicture,
                  .cooldownother = 1,
                  .end = 20,
                  .blast = {.sprite = kStepBlast, .dmg_factor = 5}},
                 kFloor,
                 {{0, kStep}, {1, "shot"}, {5, "window"}, {21, kMain}}},
        // Fighter 2's step 5: shots at 1, 5 and 9, the empty firing at 13, end at 33.
        KindCase{"ki volley",
                 {.kind = ComboKind::KiVolley,
                  .sprite = kStepPicture,
                  .end = 20,
                  .bolas = 3,
                  .interval = 4},
                 kFloor,
                 {{0, kStep}, {1, "shot"}, {5, "window"}, {5, "shot"}, {9, "shot"}, {33, kMain}}},
        // Fighter 11's step 4: 96 px up at 1, shots at 11, 15, 19, end at 43.
        KindCase{"ki volley after a teleport",
                 {.kind = ComboKind::KiVolley,
                  .sprite = kStepPicture,
                  .wait = 10,
                  .end = 20,
                  .dy = -96,
                  .teleport_sound = snd::sn_tp,
                  .teleport_first = true,
                  .blast = {.dmg_factor = 2},
                  .bolas = 3,
                  .interval = 4,
                  .fire_sprite = spr::s_kalmet_combo4},
                 kFloor,
                 {{0, kStep},
                  {1, "teleport"},
                  {5, "window"},
                  {11, "shot"},
                  {11, "sprite 1303"},
                  {15, "shot"},
                  {19, "shot"},
                  {43, kMain}}},
        // Fighter 31's step 3: dash at 1, live again at 2, 7, ... 27, the dash ends at 31 and
        // the step at 41.
        KindCase{"rush",
                 {.kind = ComboKind::Rush,
                  .sprite = kStepPicture,
                  .spd = 6,
                  .cooldownother = 20,
                  .hspdother = 5,
                  .end = 10,
                  .rush = 30},
                 kFloor,
                 {{0, kStep},
                  {1, "dash"},
                  {2, "reland"},
                  {5, "window"},
                  {7, "reland"},
                  {12, "reland"},
                  {17, "reland"},
                  {22, "reland"},
                  {27, "reland"},
                  {41, kMain}}}),
    NameBy<&KindCase::name>{});

// A chain of five written as rows standing in on another fighter's numbers (fighter 2's:
// four restarting dash strikes and a volley of three). Asked for in every window it runs
// 4 x 21 + 33 = 117 frames.
TEST(RowChain, AnotherFightersChainIsOnlyRows) {
  HeadlessGame f;
  auto dash = [](SpriteId sprite, double spd, double stun, double h, double v) {
    return ComboStepRow{.kind = ComboKind::RestartingDash,
                        .sprite = sprite,
                        .spd = spd,
                        .cooldownother = stun,
                        .hspdother = h,
                        .vspdother = v,
                        .end = 20};
  };
  const std::array chain{dash(spr::s_braskel_combo1, 5, 35, 4, 0),
                         dash(spr::s_braskel_combo2, 6, 35, 5, -1),
                         dash(spr::s_braskel_combo3, 6, 35, 5, 0),
                         ComboStepRow{.kind = ComboKind::RestartingDash,
                                      .sprite = spr::s_braskel_combo4,
                                      .spd = 7,
                                      .cooldownother = 60,
                                      .hspdother = 10,
                                      .vspdother = -1,
                                      .efecto = obj::o_ef_punch2,
                                      .end = 20},
                         ComboStepRow{.kind = ComboKind::KiVolley,
                                      .sprite = spr::s_braskel_combo5,
                                      .end = 20,
                                      .bolas = 3,
                                      .interval = 4}};
  f.add_chain(kStandInOfFive, "wexton", Side::Player, chain);
  f.start_arena();
  f.w().create(obj::o_parent_pc, 20, kFloor);  // behind: the blasts have someone to fly from
  f.w().create(obj::combo_object(kStandInOfFive, Side::Player, 1), 300, kFloor);
  const std::set<int> z{5, 26, 47, 68, 89};
  const Timeline t = Watcher(f, Side::Player).run(130, [&](int n) {
    f.w().input().key_event(key::kZ, z.count(n) > 0);
  });
  std::vector<Event> handovers;
  for (const Event& e : t)
    if (e.what.starts_with("o_")) handovers.push_back(e);
  EXPECT_EQ(handovers, (std::vector<Event>{{0, "o_p1_wexton_combo1"},
                                           {21, "o_p1_wexton_combo2"},
                                           {42, "o_p1_wexton_combo3"},
                                           {63, "o_p1_wexton_combo4"},
                                           {84, "o_p1_wexton_combo5"},
                                           {117, "o_p1_arvel"}}));
  EXPECT_EQ(f.w().count(obj::o_p1_bola), 3);
}

TEST(KindCreation, DamageShotValuesAndVolleyCountComeFromTheRowAndTheRecord) {
  HeadlessGame f;
  const std::array rows{
      ComboStepRow{
          .kind = ComboKind::Rush, .sprite = kStepPicture, .spd = 6, .end = 15, .rush = 50},
      ComboStepRow{.kind = ComboKind::KiVolley,
                   .sprite = kStepPicture,
                   .end = 15,
                   .blast = {.sprite = kStepBlast,
                             .dmg_factor = 2,
                             .spd_bonus = 1,
                             .dy = -30,
                             .scatter_y = 8,
                             .sound = kNone},
                   .bolas = 15,
                   .interval = 2}};
  f.add_chain(kStandIn, "test", Side::Computer, rows);
  f.start_arena();
  f.g().pcdmg = 35;
  f.g().pcboladmg = 12;
  f.g().pcbolaspd = 7;
  Instance* rush = f.w().create(obj::combo_object(kStandIn, Side::Computer, 1), 500, 540);
  auto* r = f.w().behaviour_of<ComboStep>(rush);
  EXPECT_DOUBLE_EQ(r->dmg, 17.5) << "half, not rounded";
  EXPECT_EQ(r->hurtother, 1);
  EXPECT_EQ(rush->timer(2), 2);
  EXPECT_DOUBLE_EQ(r->objnext, obj::combo_object(kStandIn, Side::Computer, 2));
  Instance* volley = f.w().create(obj::combo_object(kStandIn, Side::Computer, 2), 800, 540);
  volley->image_xscale = -1;
  auto* v = f.w().behaviour_of<ComboStep>(volley);
  EXPECT_EQ(v->bolas, 15);
  EXPECT_EQ(v->hurtother, 0);
  EXPECT_DOUBLE_EQ(v->objnext, kNone);
  f.audio.clear_history();
  f.run(1);
  Instance* b = f.w().first(obj::o_pc_bola);
  ASSERT_NE(b, nullptr);
  auto* blast = f.w().behaviour_of<BlastState>(b);
  EXPECT_DOUBLE_EQ(blast->dmg, 24);
  EXPECT_DOUBLE_EQ(blast->spd, 8);
  EXPECT_DOUBLE_EQ(blast->dir, -1);
  EXPECT_EQ(b->sprite_index, kStepBlast);
  EXPECT_DOUBLE_EQ(b->x, 800);
  EXPECT_GE(b->y, 540 - 30 - 8);
  EXPECT_LE(b->y, 540 - 30 + 8);
  for (const auto& s : f.audio.history()) EXPECT_NE(s.sound, snd::sn_bola) << "a silent volley";
}

// Fighter 34's and 35's volleys: one heavy shot of the step's own among the ordinary ones,
// and an empty firing that stills the animation, fighter 34's on its first picture.
TEST(KindCreation, AVolleyFiresOneShotOfItsOwnAndStillsItsAnimationWhenEmpty) {
  HeadlessGame f;
  const std::array rows{
      ComboStepRow{.kind = ComboKind::KiVolley,
                   .sprite = kStepPicture,
                   .end = 15,
                   .bolas = 3,
                   .interval = 2,
                   .shot_anim = 0.3,
                   .own_shot_left = 1,
                   .own_shot = {.sprite = spr::s_istvar_bola2, .dmg_factor = 5, .spd_factor = 0.5},
                   .empty_anim = 0}};
  f.add_chain(kStandIn, "test", Side::Player, rows);
  f.start_arena();
  f.g().p1boladmg = 10;
  f.g().p1bolaspd = 9;
  f.g().p1bolaspr = 4;
  f.w().create(obj::o_parent_pc, 20, 540);  // behind: the blasts have someone to fly from
  Instance* volley = f.w().create(obj::combo_object(kStandIn, Side::Player, 1), 500, 540);
  f.run(6);  // shots at 1, 3 and 5
  const std::vector<Instance*> blasts = f.w().all_of(obj::o_p1_bola);
  ASSERT_EQ(blasts.size(), 3u);
  const double dmg[] = {10, 50, 10}, spd[] = {9, 4.5, 9};
  const SpriteId sprite[] = {4, spr::s_istvar_bola2, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* b = f.w().behaviour_of<BlastState>(blasts[i]);
    EXPECT_DOUBLE_EQ(b->dmg, dmg[i]) << i;
    EXPECT_DOUBLE_EQ(b->spd, spd[i]) << i;
    EXPECT_EQ(blasts[i]->sprite_index, sprite[i]) << i;
  }
  EXPECT_DOUBLE_EQ(volley->image_speed, 0.3);
  f.run(1);  // the empty firing at 7
  EXPECT_DOUBLE_EQ(volley->image_speed, 0);
  // Fighter 34's fourth step: six shots from 1, 5 frames apart, and the empty firing at 31.
  Instance* harlen = f.w().create(obj::combo_object(34, Side::Player, 4), 500, 540);
  f.run(30);
  harlen->image_index = 2;  // somewhere in its loop
  f.run(1);
  EXPECT_DOUBLE_EQ(harlen->image_speed, 0);
  EXPECT_LT(harlen->image_index, 1);
}

// Drives the player's fighter 1 from its main object with Z pressed in the given frames
// (counted from the frame of the first Z, the creation of step 1).
Timeline player_chain(HeadlessGame& f, std::set<int> z_frames, int frames) {
  Instance* p = f.w().create(obj::o_p1_arvel, 300, kFloor);
  (void)p;
  f.w().input().key_event(key::kZ, true);
  f.run(1);
  f.w().input().key_event(key::kZ, false);
  return Watcher(f, Side::Player).run(frames, [&](int n) {
    f.w().input().key_event(key::kZ, z_frames.count(n) > 0);
  });
}

TEST(ArvelChain, TheWholeChainTakes16Plus16Plus19Plus21Frames) {
  HeadlessGame f;
  f.start_arena();
  const Timeline got = player_chain(f, {5, 21, 37, 56}, 80);
  const Timeline expected{{0, "o_p1_arvel_combo1"},  {1, "dash"},       {5, "window"},
                          {16, "o_p1_arvel_combo2"}, {17, "dash"},      {21, "window"},
                          {32, "o_p1_arvel_combo3"}, {33, "dash"},      {37, "window"},
                          {51, "o_p1_arvel_combo4"}, {52, "teleport"},  {56, "window"},
                          {57, "sprite 1202"},       {72, "o_p1_arvel"}};
  EXPECT_EQ(got, expected);
}

TEST(ArvelChain, AZOneFrameBeforeTheWindowIsLostInItsFirstAndLastFrameItCounts) {
  struct Case {
    int z;
    const char* after_step_1;
  };
  for (const Case& c :
       {Case{4, "o_p1_arvel"}, Case{5, "o_p1_arvel_combo2"}, Case{15, "o_p1_arvel_combo2"}}) {
    HeadlessGame f;
    f.start_arena();
    const Timeline t = player_chain(f, {c.z}, 16);
    EXPECT_EQ(t.back(), (Event{16, c.after_step_1})) << "Z at frame " << c.z;
  }
}

TEST(ArvelChain, TheLastStepReturnsToTheMainObjectWhateverIsAsked) {
  HeadlessGame f;
  f.start_arena();
  Instance* s4 = f.w().create(obj::combo_object(1, Side::Player, 4), 500, kFloor);
  auto* step = f.w().behaviour_of<ComboStep>(s4);
  f.run(5);
  f.w().input().key_event(key::kZ, true);
  f.run(1);
  EXPECT_EQ(step->nextcombo, 1);
  f.run(15);
  EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::o_p1_arvel);
}

TEST(ArvelChain, DamageIsTheRecordsAtCreationAndThePlayersLastStepAddsFifty) {
  HeadlessGame f;
  f.start_arena();
  f.g().p1dmg = 33;
  f.g().pcdmg = 31;
  Instance* s1 = f.w().create(obj::o_p1_arvel_combo1, 500, kFloor);
  f.g().p1dmg = 99;  // a strength seed during the step counts from the next step on
  EXPECT_DOUBLE_EQ(f.w().behaviour_of<ComboStep>(s1)->dmg, 33);
  Instance* p4 = f.w().create(obj::combo_object(1, Side::Player, 4), 900, 300);
  Instance* c4 = f.w().create(obj::combo_object(1, Side::Computer, 4), 1300, 300);
  EXPECT_DOUBLE_EQ(f.w().behaviour_of<ComboStep>(p4)->dmg, 149);
  EXPECT_DOUBLE_EQ(f.w().behaviour_of<ComboStep>(c4)->dmg, 31);
  auto* s = f.w().behaviour_of<ComboStep>(p4);
  EXPECT_DOUBLE_EQ(s->cooldownother, 60);
  EXPECT_DOUBLE_EQ(s->hspdother, 9);
  EXPECT_DOUBLE_EQ(s->efecto, obj::o_ef_punch2);
  EXPECT_DOUBLE_EQ(s->objnext, kNone);
}

TEST(ComputerChain, ChainsOnlyPastAStepWhoseHitIsSetWhileTheWindowIsOpen) {
  for (bool landed : {false, true}) {
    HeadlessGame f;
    f.start_arena();
    Instance* s = f.w().create(obj::o_pc_arvel_combo1, 900, kFloor);
    f.run(2);
    if (landed) f.w().behaviour_of<ComboStep>(s)->hit = 1;  // before the window: counts
    f.run(14);
    EXPECT_EQ(f.w().first(obj::o_parent_pc)->type,
              landed ? obj::combo_object(1, Side::Computer, 2) : obj::o_pc_arvel);
  }
}

TEST(ArvelChain, EveryStepOfTheChainLandsOnTheComputersFighter) {
  HeadlessGame f;
  f.start_arena();
  f.w().create(obj::o_pc_arvel, 380, kFloor);
  f.w().create(obj::o_p1_arvel, 300, kFloor);
  const double pchp = f.g().pchp, d = f.g().p1dmg;
  int heavy = 0;
  for (int n = 0; n <= 72; ++n) {
    f.w().input().key_event(key::kZ, n == 0 || n == 5 || n == 21 || n == 37);
    f.run(1);
    heavy += f.w().count(obj::o_ef_punch2);
    ASSERT_EQ(f.w().count(obj::o_parent_pc), 1);
  }
  EXPECT_DOUBLE_EQ(pchp - f.g().pchp, 3 * d + (d + 50)) << "three dashes and the teleport strike";
  EXPECT_GT(heavy, 0) << "the last strike raises the heavy impact";
  EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::o_p1_arvel);
  EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, obj::o_pc_hurt);
}

TEST(ClosingIn, ADashMoves2PxTowardsTheOpponentAndAlternatesAroundA1PxGap) {
  HeadlessGame f;
  f.start_arena();
  Instance* foe = f.w().create(obj::o_parent_pc, 1500, kFloor - 1);
  Instance* s = f.w().create(obj::o_p1_arvel_combo1, 300, kFloor);
  std::vector<double> ys;
  for (int n = 0; n < 5; ++n) {
    f.run(1);
    ys.push_back(s->y);
  }
  EXPECT_EQ(ys, (std::vector<double>{538, 540, 538, 540, 538})) << "from the dash's frame 1 on";
  foe->y = 400;
  f.run(1);
  EXPECT_DOUBLE_EQ(s->y, 536);
}

// A fighter that landed from a jump may rest a fraction of a pixel above an opponent standing
// on the same floor; closing in must not sink the step into the floor and stop its dash.
TEST(ClosingIn, NeverIntoTheFloorSoTheDashGoesOn) {
  HeadlessGame f;
  f.start_arena();
  f.w().create(obj::o_parent_pc, 1500, kFloor);
  Instance* s = f.w().create(obj::o_p1_arvel_combo1, 300, kFloor - 0.5);
  f.run(10);
  EXPECT_DOUBLE_EQ(s->y, kFloor - 0.5);
  EXPECT_DOUBLE_EQ(s->hspeed(), 6);
  EXPECT_DOUBLE_EQ(s->x, 360);
}

TEST(Solids, ADashStopsAtAWallAndStillEndsOnTime) {
  HeadlessGame f;
  f.start_arena();
  f.w().create(obj::o_floor, 340, 480);  // a block in the way
  Instance* s = f.w().create(obj::o_p1_arvel_combo1, 300, kFloor);
  f.run(10);
  EXPECT_DOUBLE_EQ(s->hspeed(), 0);
  EXPECT_LT(s->x, 340 - 11);
  f.run(5);
  const InstanceId id = s->id;
  EXPECT_NE(f.w().find(id), nullptr);
  f.run(1);
  EXPECT_EQ(f.w().find(id), nullptr);
  EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::o_p1_arvel);
}

TEST(Teleport, StepFourAtTheRightEdgeStaysPutButStillSoundsAndStrikes) {
  HeadlessGame f;
  f.start_arena();
  Instance* s = f.w().create(obj::combo_object(1, Side::Player, 4), 1550, kFloor);
  f.run(1);
  EXPECT_DOUBLE_EQ(s->x, 1550);
  bool tp = false;
  for (const auto& a : f.audio.history()) tp |= a.sound == snd::sn_tp;
  EXPECT_TRUE(tp);
  f.run(5);
  EXPECT_EQ(s->sprite_index, 1202);
  EXPECT_LT(s->image_index, 1) << "from its first frame";
  EXPECT_DOUBLE_EQ(s->hspeed(), 0) << "it strikes in place";
}

TEST(Animation, AStepHoldsItsLastFrame) {
  HeadlessGame f;
  f.start_arena();
  Instance* s = f.w().create(obj::o_p1_arvel_combo1, 300, kFloor);
  f.run(15);
  EXPECT_DOUBLE_EQ(s->image_index, 4);
  EXPECT_DOUBLE_EQ(s->image_speed, 0);
}

// Every registered combo step: served by the one class, a sound row, a next step of its own
// side that is itself a step, and chains of equal length on both sides.
TEST(ComboRows, EveryRegisteredChainIsWellFormed) {
  HeadlessGame f;
  f.start_arena();
  const ObjectRegistry& types = f.w().types();
  std::map<std::string, int> lengths;  // by fighter stem and side
  int steps = 0;
  for (const ObjectType& t : types.all()) {
    if (t.name.find("_combo") == std::string::npos || !t.make) continue;
    ++steps;
    Instance* i = f.w().create(t.number, 800, 300);
    auto* s = f.w().behaviour_of<ComboStep>(i);
    ASSERT_NE(s, nullptr) << t.name;
    EXPECT_STREQ(combo_row_problem(s->def().row), "") << t.name;
    EXPECT_TRUE(t.parent == obj::o_parent_p1 || t.parent == obj::o_parent_pc) << t.name;
    if (s->objnext != kNone) {
      const ObjectType* next = types.find(static_cast<TypeId>(s->objnext));
      ASSERT_NE(next, nullptr) << t.name;
      EXPECT_EQ(next->parent, t.parent) << t.name;
      EXPECT_NE(next->name.find("_combo"), std::string::npos) << t.name;
    }
    const std::string chain = t.name.substr(0, t.name.find("_combo"));
    lengths[chain] = std::max(lengths[chain], std::stoi(t.name.substr(t.name.find("_combo") + 6)));
    f.w().destroy(*i);
  }
  EXPECT_GE(steps, 8) << "fighter 1's two chains at least";
  for (const auto& [chain, n] : lengths) {
    if (!chain.starts_with("o_p1_")) continue;
    EXPECT_EQ(lengths["o_pc_" + chain.substr(5)], n) << chain;
    EXPECT_GE(n, 3) << chain;
    EXPECT_LE(n, 8) << chain;
  }
}

TEST(ComboRows, ARowThatCouldNeverEndIsNamed) {
  EXPECT_STREQ(
      combo_row_problem({.kind = ComboKind::Dash, .sprite = spr::s_arvel_combo1, .end = 15}), "");
  EXPECT_STRNE(combo_row_problem({.kind = ComboKind::Dash, .sprite = spr::s_arvel_combo1}), "");
  EXPECT_STRNE(
      combo_row_problem(
          {.kind = ComboKind::KiVolley, .sprite = spr::s_arvel_combo1, .end = 20, .bolas = 3}),
      "");
  EXPECT_STRNE(
      combo_row_problem({.kind = ComboKind::Rush, .sprite = spr::s_arvel_combo1, .end = 15}), "");
}

}  // namespace
}  // namespace qv::test
