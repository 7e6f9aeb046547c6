/*
 * Keeps the aura and lightning on a side's current fighter and removes both when the form changes.
 * Each looks its fighter up again every time through the side's parent type, so they stay attached
 * when one state object replaces another. The aura moves itself to the fighter, while the
 * lightning only draws there.
 */
#include "core/effects/aura.h"

#include <cmath>

#include "core/fighter/main_object.h"
#include "core/game.h"
#include "core/match/shake.h"

namespace qv {
namespace {

constexpr double kIdleSpeed = 0.2, kChargeSpeed = 0.5;
constexpr int kFlicker = 3;  // frames between lightning frames

}  // namespace

void Aura::on_create() {
  parent = side_rules(side_).parent;
  self().image_speed = kIdleSpeed;
}

void Aura::on_end_step() {
  World& w = world();
  Instance& me = self();
  const SideRecord r = side_record(g(), side_);
  // The picture depends on the main object, not on whichever state object is present. With no main
  // object in the world, as when another state has taken its place, main is null and the idle
  // picture is used.
  const auto* main = w.behaviour_of<MainObject>(w.first(static_cast<TypeId>(r.obj)));
  const bool charging = main && main->self().sprite_index == static_cast<SpriteId>(main->sprcharge);
  me.sprite_index = static_cast<SpriteId>(charging ? sprcarga : spraura);
  me.image_speed = charging ? kChargeSpeed : kIdleSpeed;
  if (const Instance* f = w.first(side_rules(side_).parent)) {
    me.x = f->x;
    me.y = f->y;
  }
}

void Aura::visit_vars(VarVisitor& v) {
  v("spraura", spraura);
  v("sprcarga", sprcarga);
  v("parent", parent);
}

void Lightning::on_create() {
  self().image_speed = 0;
  self().set_timer(0, kFlicker);
}

void Lightning::on_timer(int k) {
  if (k != 0) return;
  Instance& me = self();
  me.set_timer(0, kFlicker);
  const SpriteInfo* s = world().sprites().find(me.sprite_index);
  // A picture of 4 frames gives last = 3 and an index from 0 to 3; an unknown sprite stays at 0.
  // The cosmetic stream keeps these draws out of the fight's own rolls.
  const double last = s ? s->frames - 1 : 0;
  me.image_index = std::round(world().cosmetic().range(0, last));
}

void Lightning::on_draw() {
  World& w = world();
  const Instance& me = self();
  const Instance* f = w.first(side_rules(side_).parent);
  if (!f || !w.renderer() || !w.sprites().find(me.sprite_index)) return;
  w.renderer()->sprite(me.sprite_index, std::floor(me.image_index), f->x, f->y, 1, 1, 0,
                       me.image_blend, me.image_alpha);
}

void scr_transform(Game& game, int side) {
  if (side == side_number(Side::Player) || side == side_number(Side::Computer)) {
    const SideRules& rules = side_rules(static_cast<Side>(side));
    for (TypeId t : {rules.aura, rules.lightning})
      game.world.with(t, [&](Instance& i) { game.world.destroy(i); });
  }
  // Outside the side test, so the screen shakes even when no side matched.
  set_control_shake(game.world, 3);
}

}  // namespace qv
