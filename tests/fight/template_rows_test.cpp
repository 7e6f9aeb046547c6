// The roster template's parts that few fighters use, each on a fixture or the one fighter: a
// strike picture that keeps its frame, fighter 27's second picture on the last frame with live
// loops, an object raised at the room origin, the hook after the combo routine, the light wall,
// the left-facing pose set and the intro object.
#include <gtest/gtest.h>

#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_registration.h"
#include "core/fighter/intro_object.h"
#include "tests/support/chain_watcher.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

using namespace spr;
constexpr double kFloor = 540;
constexpr int kStandIn = 40;  // the numbers a fixture chain stands in on

// Runs a one-step chain of `row` on the stand-in numbers, created at (500, floor) facing right.
struct OneStep {
  HeadlessGame f;
  Instance* step = nullptr;
  explicit OneStep(const ComboStepRow& row) {
    f.add_chain(kStandIn, "test", Side::Player, std::array{row});
    f.start_arena();
    step = f.w().create(obj::combo_object(kStandIn, Side::Player, 1), 500, kFloor);
  }
  // A built fighter's step instead.
  explicit OneStep(TypeId built) {
    f.start_arena();
    step = f.w().create(built, 500, kFloor);
  }
  ComboStep& state() { return *f.w().behaviour_of<ComboStep>(step); }
};

TEST(TemplateRows, AStrikePictureKeepsTheFrameShownOrStartsAtZero) {
  for (bool kept : {false, true}) {
    ComboStepRow row = step::teleport_strike(s_elkor_combo1, 30, 6, 0, 10, 10, 96, 0);
    row =
        kept ? row.with_strike_sprite_kept(s_elkor_combo2) : row.with_strike_sprite(s_elkor_combo2);
    OneStep s(row);
    s.f.run(1);
    s.step->image_speed = 0.3;  // the picture runs on while the step waits
    s.f.run(9);
    const double before = s.step->image_index;
    ASSERT_GT(before, 1);
    s.f.run(1);  // frame 11: the strike
    EXPECT_EQ(s.step->sprite_index, s_elkor_combo2);
    if (kept) {
      EXPECT_GE(s.step->image_index, before) << "the frame goes on";
    } else {
      EXPECT_LT(s.step->image_index, 1) << "from frame 0";
    }
  }
}

// Fighter 27's fifth step: teleport and turn at 1, strike at 7 (still at speed 0), the second
// picture when the first has played out, then live again on every loop (its own lines).
TEST(TemplateRows, ASecondPictureOnTheLastFrameDashesAndIsLiveAgainOnEveryLoop) {
  OneStep s(obj::combo_object(27, Side::Player, 5));
  ComboStep& c = s.state();
  s.f.run(7);
  EXPECT_EQ(c.hurtother, 0) << "not live before the swap";
  EXPECT_DOUBLE_EQ(s.step->hspeed(), 0) << "the strike at speed 0 while the first picture plays";
  int swaps_at = -1, loops = 0, ended_at = -1;
  const InstanceId id = s.step->id;
  for (int n = 8; n <= 50; ++n) {
    c.hit = 1;  // spent every frame: each loop has to make it live again
    s.f.run(1);
    if (!s.f.w().find(id)) {
      ended_at = n;
      break;
    }
    if (swaps_at < 0 && s.step->sprite_index == s_aldmoor_combo5b) {
      swaps_at = n;
      EXPECT_DOUBLE_EQ(s.step->hspeed(), -6) << "dashes back along the turned facing";
      EXPECT_DOUBLE_EQ(c.spd, 6);
    }
    if (c.hit == 0) ++loops;
  }
  EXPECT_GT(swaps_at, 7);
  EXPECT_GE(loops, 3) << "the swap and at least two loops";
  EXPECT_EQ(ended_at, 47);
  EXPECT_EQ(s.f.w().first(obj::o_parent_p1)->type, obj::o_p1_arvel);
}

// Fighter 9's third step raises its flash at the room origin, not where the step stands.
TEST(TemplateRows, ARaisedObjectIsMadeAtTheStepOrAtTheRoomOrigin) {
  for (RaiseAt at : {RaiseAt::Step, RaiseAt::RoomOrigin}) {
    OneStep s(step::instant_teleport(s_istvar_combo3, 5, 40, 10, 0, 17, 60, 0)
                  .with_raise(obj::o_ef_punch2, at));
    s.f.run(1);
    Instance* raised = s.f.w().first(obj::o_ef_punch2);
    ASSERT_NE(raised, nullptr);
    const bool origin = at == RaiseAt::RoomOrigin;
    EXPECT_DOUBLE_EQ(raised->x, origin ? 0 : 560);
    EXPECT_DOUBLE_EQ(raised->y, origin ? 0 : kFloor);
  }
}

int hook_calls = 0;
void count_step(ComboStep& step) {
  ++hook_calls;
  EXPECT_DOUBLE_EQ(step.self().image_speed, 0) << "after the routine held the last frame";
}

TEST(TemplateRows, TheHookAfterTheComboRoutineRunsInEveryStep) {
  hook_calls = 0;
  OneStep s(step::dash(s_elkor_combo1, 4, 30, 6, 0, 20).with_after_combo(count_step));
  s.step->image_index = 4;  // on the last frame already, so the routine holds it first
  s.f.run(21);
  EXPECT_EQ(hook_calls, 20) << "frames 1 to 20: in frame 21 the end timer hands over first";
}

TEST(TemplateRows, ALightWallIsDrawnBehindTheStepMirroredByTheFacing) {
  OneStep s(step::ki_volley(s_orthel_combo4, 8, 3, 15).with_light_wall(s_xandor_lightwall));
  s.step->image_xscale = -1;
  s.f.run(3);
  const auto& calls = s.f.renderer.last();
  int wall = -1, self = -1;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].sprite == s_xandor_lightwall) wall = static_cast<int>(i);
    if (calls[i].sprite == s_orthel_combo4) self = static_cast<int>(i);
  }
  ASSERT_GE(wall, 0);
  EXPECT_GT(self, wall) << "the step over the wall";
  const DrawCall& w = calls[static_cast<std::size_t>(wall)];
  EXPECT_DOUBLE_EQ(w.x, 500 + 4);
  EXPECT_DOUBLE_EQ(w.y, kFloor - 3);
  EXPECT_DOUBLE_EQ(w.xscale, -1);
  EXPECT_DOUBLE_EQ(w.frame, 0);
}

// Fighter 24's two pose sets, and a fixture fighter with an intro on fighter 27's numbers.
constexpr PoseSprites kRight{.stand = s_xandor_stand_r,
                             .move = s_xandor_move_r,
                             .jump = s_xandor_jump_r,
                             .fall = s_xandor_fall_r,
                             .charge = s_xandor_charge_r,
                             .airstand = s_xandor_airstand_r,
                             .airmove = s_xandor_airmove_r,
                             .shoot = s_xandor_shoot_r,
                             .block = s_xandor_block_r,
                             .dead = s_xandor_dead};
constexpr PoseSprites kLeft{.stand = s_xandor_stand_l,
                            .move = s_xandor_move_l,
                            .jump = s_xandor_jump_l,
                            .fall = s_xandor_fall_l,
                            .charge = s_xandor_charge_l,
                            .airstand = s_xandor_airstand_l,
                            .airmove = s_xandor_airmove_l,
                            .shoot = s_xandor_shoot_l,
                            .block = s_xandor_block_l,
                            .dead = s_xandor_dead};
constexpr std::array kOneDash{step::dash(s_elkor_combo1, 4, 30, 6, 0, 20)};
constexpr FighterDef kIntroFixture{.number = 27,
                                   .spd = 8,
                                   .poses = kRight,
                                   .chain = kOneDash,
                                   .intro = {.sprite = s_aldmoor_combo5a}};
static_assert(*fighter_def_problem(kIntroFixture) == '\0');
static_assert(
    *fighter_def_problem({.number = 2, .spd = 8, .poses = kRight, .intro = {.sprite = 1}}) != '\0');

void add_fixture(HeadlessGame& f, const FighterDef& def) {
  TypeTables tables;
  register_fighter(tables, f.fighters(), def);
  tables.install_standing_in(f.types());
}

TEST(TemplateRows, ALeftFacingSetShowsFromTheStepAfterATurnAndKeepsTheDeadPose) {
  HeadlessGame f;  // fighter 24 is built with these sets
  f.start_arena();
  Instance* me = f.w().create(obj::main_object(24, Side::Player), 500, kFloor);
  auto* m = f.w().behaviour_of<MainObject>(me);
  EXPECT_EQ(m->sprstand, kRight.stand);
  me->image_xscale = -1;
  f.run(1);
  EXPECT_EQ(m->sprstand, kLeft.stand);
  EXPECT_EQ(m->sprblock, kLeft.block);
  EXPECT_EQ(m->sprairmove, kLeft.airmove);
  EXPECT_EQ(m->sprdead, kRight.dead) << "one dead pose for both facings";
  me->image_xscale = 1;
  f.run(1);
  EXPECT_EQ(m->sprshoot, kRight.shoot);
}

TEST(TemplateRows, AnIntroPlaysOnceThenNamesAndBecomesTheMainObject) {
  HeadlessGame f;
  add_fixture(f, kIntroFixture);
  f.start_arena();
  scr_fighter_stats(f.game, 27, Side::Computer);
  const TypeId intro = obj::intro_object(27, Side::Computer);
  const TypeId main = obj::main_object(27, Side::Computer);
  EXPECT_EQ(f.g().pcobj, intro) << "the record names the intro first";
  Instance* i = f.w().create(intro, 900, kFloor);
  i->image_xscale = -1;
  auto* in = f.w().behaviour_of<IntroObject>(i);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->playerobj, main);
  EXPECT_EQ(in->hit, 1);
  EXPECT_EQ(in->move, 0);
  int frames = 0;
  while (f.w().first(obj::o_parent_pc)->type == intro && frames < 100) {
    f.run(1);
    ++frames;
  }
  EXPECT_EQ(frames, 17) << "five pictures at 0.3";
  Instance* m = f.w().first(obj::o_parent_pc);
  EXPECT_EQ(m->type, main);
  EXPECT_DOUBLE_EQ(m->image_xscale, -1);
  EXPECT_EQ(f.g().pcobj, main) << "every later way back leads to the main object";
}

}  // namespace
}  // namespace qv::test
