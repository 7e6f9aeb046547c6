// Form changes with the aura and lightning they take away and the new form makes anew, on
// fighter 1 and its two neighbouring forms.
#include <gtest/gtest.h>

#include "core/fighter/fight_types.h"
#include "core/globals.h"
#include "core/match/control.h"
#include "core/match/match_types.h"
#include "qv_sprite_ids.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

using namespace spr;
constexpr double kFloor = 540;

struct Forms {
  HeadlessGame f;
  Forms() {
    f.start_arena();
    f.w().create(obj::o_p1_arvel, 500, kFloor);
  }
  TypeId me() { return f.w().first(obj::o_parent_p1)->type; }
  Instance* aura() { return f.w().first(obj::o_p1_aura); }
  void tap(int key) {
    f.w().input().key_event(key, true);
    f.run(1);
    f.w().input().key_event(key, false);
    f.run(1);
  }
};

TEST(Transform, QNeedsMaximumMinusTwoAndMakesTheAuraAndLightningOfTheNewForm) {
  Forms t;
  t.f.run(1);
  const InstanceId first_aura = t.aura()->id;
  EXPECT_EQ(t.aura()->sprite_index, 2) << "fighter 1's idle aura";
  EXPECT_EQ(t.f.w().count(obj::o_p1_rayos), 0);
  // One point short of the limit. If the maximum were 100, 97 is refused and 98 is accepted; a
  // refusal must leave both the form and the energy as they were.
  t.f.g().p1ki = t.f.g().p1maxki - 3;
  t.tap(key::kQ);
  EXPECT_EQ(t.me(), obj::o_p1_arvel);
  EXPECT_DOUBLE_EQ(t.f.g().p1ki, t.f.g().p1maxki - 3);
  t.f.g().p1ki = t.f.g().p1maxki - 2;
  t.tap(key::kQ);
  ASSERT_EQ(t.me(), obj::o_p1_korlin);
  EXPECT_DOUBLE_EQ(t.f.g().p1ki, 0);
  // Exactly one aura proves that the old one went when the new one came. It also has to hold
  // before the next lines read through the pointer.
  ASSERT_EQ(t.f.w().count(obj::o_p1_aura), 1);
  EXPECT_NE(t.aura()->id, first_aura) << "made anew";
  EXPECT_EQ(t.aura()->sprite_index, s_korlin_aura);
  ASSERT_EQ(t.f.w().count(obj::o_p1_rayos), 1);
  EXPECT_EQ(t.f.w().first(obj::o_p1_rayos)->sprite_index, s_ef_rayos_rojo);

  // The change up emptied the energy, so it is set to a middling value here. Still reading 50
  // after each W shows that these changes neither cost energy nor reset it.
  t.f.g().p1ki = 50;
  t.tap(key::kW);  // back down to fighter 1: the red lightning goes and stays gone
  EXPECT_EQ(t.me(), obj::o_p1_arvel);
  EXPECT_DOUBLE_EQ(t.f.g().p1ki, 50);
  EXPECT_EQ(t.f.w().count(obj::o_p1_rayos), 0);
  t.tap(key::kW);
  EXPECT_EQ(t.me(), obj::o_p1_jasmor) << "W at any energy";
  EXPECT_DOUBLE_EQ(t.f.g().p1ki, 50);
  EXPECT_EQ(t.aura()->sprite_index, s_jasmor_aura);
}

TEST(Transform, AFormChangeShakesTheViewByThree) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.g().practice = 1;
  f.run(200);
  f.g().p1ki = f.g().p1maxki;
  f.w().input().key_event(key::kQ, true);
  f.run(1);
  ASSERT_EQ(f.w().first(obj::o_parent_p1)->type, obj::o_p1_korlin);
  auto* control = f.w().first_behaviour<Control>(obj::o_control);
  ASSERT_NE(control, nullptr);
  EXPECT_DOUBLE_EQ(control->shake, 3);
  f.run(1);
  EXPECT_DOUBLE_EQ(std::abs(f.w().view().angle), 3);
}

TEST(Aura, ChargingShowsTheChargePictureAndTheAuraAndLightningFollowTheSide) {
  Forms t;
  t.f.g().p1ki = t.f.g().p1maxki;
  t.tap(key::kQ);
  ASSERT_EQ(t.me(), obj::o_p1_korlin);
  // The key is held with a raw event because a tap would have released it before the charge
  // picture could be checked.
  t.f.w().input().key_event(key::kX, true);
  t.f.run(1);
  EXPECT_EQ(t.aura()->sprite_index, s_korlin_aura_charge);
  EXPECT_DOUBLE_EQ(t.aura()->image_speed, 0.5);
  t.f.w().input().key_event(key::kX, false);
  t.f.run(1);
  EXPECT_EQ(t.aura()->sprite_index, s_korlin_aura);
  EXPECT_DOUBLE_EQ(t.aura()->image_speed, 0.2);
  // Fetched after the change to Korlin, so the position compared is that of the form now standing.
  Instance* me = t.f.w().first(obj::o_parent_p1);
  EXPECT_DOUBLE_EQ(t.aura()->x, me->x);
  EXPECT_DOUBLE_EQ(t.aura()->y, me->y);
  // The overlay picks a new frame every 3 frames and is drawn where the fighter stands.
  const Instance* rayos = t.f.w().first(obj::o_p1_rayos);
  // One matching draw call anywhere in the last frame is enough; the order of the calls and
  // whatever else is drawn do not matter.
  bool drawn_on_fighter = false;
  for (const DrawCall& c : t.f.renderer.last())
    drawn_on_fighter |= c.sprite == s_ef_rayos_rojo && c.x == me->x && c.y == me->y;
  EXPECT_TRUE(drawn_on_fighter);
  // Any point of the three-frame cycle is accepted, so the test does not depend on how many frames
  // ran before.
  EXPECT_GE(rayos->timer(0), 1);
  EXPECT_LE(rayos->timer(0), 3);
  // Only a whole number equals its own floor: 2 passes and 2.4 would fail.
  EXPECT_EQ(rayos->image_index, std::floor(rayos->image_index));
}

// The aura and the lightning outlive every hand-over but a form change: through a combo and a
// cast they stay the same objects on the fighter, the aura in its idle picture even with X held.
TEST(Aura, StaysIdleOnTheFighterThroughTheComboAndTheCast) {
  Forms t;
  t.f.g().p1ki = t.f.g().p1maxki;
  t.tap(key::kQ);
  ASSERT_EQ(t.me(), obj::o_p1_korlin);
  const InstanceId aura = t.aura()->id, rayos = t.f.w().first(obj::o_p1_rayos)->id;
  for (int action : {key::kZ, key::kS}) {
    t.f.g().p1ki = t.f.g().p1skill1cost;
    t.f.w().input().key_event(key::kX, true);
    t.f.run(1);
    ASSERT_EQ(t.aura()->sprite_index, s_korlin_aura_charge);
    t.tap(action);
    ASSERT_NE(t.me(), obj::o_p1_korlin) << action;
    const Instance* me = t.f.w().first(obj::o_parent_p1);
    EXPECT_EQ(t.aura()->id, aura);
    EXPECT_EQ(t.aura()->sprite_index, s_korlin_aura) << "idle while X is held " << action;
    EXPECT_DOUBLE_EQ(t.aura()->image_speed, 0.2);
    EXPECT_DOUBLE_EQ(t.aura()->x, me->x);
    EXPECT_DOUBLE_EQ(t.aura()->y, me->y);
    EXPECT_EQ(t.f.w().first(obj::o_p1_rayos)->id, rayos);
    t.f.w().input().key_event(key::kX, false);
    for (int n = 0; n < 300 && t.me() != obj::o_p1_korlin; ++n) t.f.run(1);
    ASSERT_EQ(t.me(), obj::o_p1_korlin);
  }
  EXPECT_EQ(t.f.w().count(obj::o_p1_aura), 1);
  EXPECT_EQ(t.f.w().count(obj::o_p1_rayos), 1);
}

// Fighter 5 has no idle aura: its aura object still stands, showing the empty picture, and its
// charging picture while it charges.
TEST(Aura, AFighterWithoutAnIdleAuraStillHasOneForCharging) {
  HeadlessGame f;
  f.start_arena();
  scr_fighter_stats(f.game, 5, Side::Player);
  f.w().create(obj::main_object(5, Side::Player), 500, kFloor);
  f.run(1);
  ASSERT_EQ(f.w().count(obj::o_p1_aura), 1);
  const Instance* aura = f.w().first(obj::o_p1_aura);
  EXPECT_EQ(aura->sprite_index, s_empty);
  f.w().input().key_event(key::kX, true);
  f.run(1);
  EXPECT_EQ(aura->sprite_index, static_cast<SpriteId>(f.g().p1spraura2));
  EXPECT_NE(aura->sprite_index, s_empty);
}

}  // namespace
}  // namespace qv::test
