/*
 * Carries out what the fighter states share: replacing one object by the next, bounded moves, the
 * room clamp and the sorting of contacts. A state ends by calling hand_over, which creates the
 * successor first and destroys the caller last, so a failed creation leaves the side its object.
 * Contacts are sorted by the parent types in the side's rules and go to HitRules with this object
 * as the one being hit.
 */
#include "core/fighter/fighter_state.h"

#include "core/fighter/family.h"
#include "core/match/match_types.h"
#include "engine/var_visitor.h"
#include "qv_sound_ids.h"

namespace qv {

Instance* FighterState::hand_over(TypeId next, double x, double y, bool copy_facing) {
  Instance& me = self();
  if (!me.alive || !is_built(world().types(), next)) return nullptr;
  Instance* n = world().create(next, x, y);
  if (!n) return nullptr;
  if (copy_facing) n->image_xscale = me.image_xscale;
  // Only `fly` crosses over; the attack fields start from the successor's own values.
  if (auto* f = world().behaviour_of<FighterState>(n)) f->fly = fly;
  world().destroy(me);
  return n;
}

Instance* FighterState::hand_over_to_main() {
  return hand_over(static_cast<TypeId>(record().obj));
}

void FighterState::shift(double dx, double dy) {
  Instance& me = self();
  World& w = world();
  // Sideways comes first, so the vertical test runs from the new x, and a blocked x does not stop
  // y. With facing -1, a dx of 80 moves 80 px left.
  double nx = me.x + facing() * dx;
  if (w.place_free(me, nx, me.y) && nx > 0 && nx < w.room_width()) me.x = nx;
  if (dy != 0) {
    double ny = me.y + dy;
    if (w.place_free(me, me.x, ny) && ny > 0 && ny < w.room_height()) me.y = ny;
  }
}

void FighterState::teleport(double dx, double dy) {
  shift(dx, dy);
  World& w = world();
  SoundHandle h = w.audio().play(snd::sn_teleport, 100, false);
  w.audio().set_pitch(h, 1.3);
}

void FighterState::on_begin_step() {
  Instance& me = self();
  // In a room 640 px wide x stays within 8..632; y is held only at the top.
  double right = world().room_width() - 8;
  if (me.x < 8) me.x = 8;
  if (me.x > right) me.x = right;
  if (me.y < 8) me.y = 8;
}

void FighterState::on_timer(int k) {
  if (k == 10) hand_over_to_main();  // return from a cast
}

void FighterState::on_collision(Instance& other, TypeId with) {
  const SideRules& r = rules();
  if (with == obj::o_parent_solid) {
    on_solid(other);
  } else if (with == r.other_parent) {
    if (auto* o = world().behaviour_of<FighterState>(&other)) HitRules::melee(*this, *o);
  } else if (with == r.enemy_blast_parent) {
    HitRules::blast(*this, other);
  } else if (with == r.enemy_skill_parent) {
    HitRules::skill(*this, other);
  }
}

void FighterState::on_destroy() {
  if (rules().stops_charge_sound) world().audio().stop_sound(snd::sn_charge_ki_2);
}

void FighterState::on_clean_up() {
  on_destroy();
}

void FighterState::on_solid(Instance&) {
  land_on_solid();
}

void FighterState::land_on_solid() {
  Instance& me = self();
  // The contact move needs the direction of the fall, so it runs before the vertical speed is
  // cleared.
  if (me.speed() != 0) world().move_contact_solid(me, me.direction(), 12);
  me.set_vspeed(0);
}

void FighterState::visit_vars(VarVisitor& v) {
  v("move", move);
  v("fly", fly);
  v("hurtother", hurtother);
  v("hit", hit);
  v("block", block);
  if (!carries_attack_fields()) return;
  v("dmg", dmg);
  v("hspdother", hspdother);
  v("vspdother", vspdother);
  v("cooldownother", cooldownother);
  v("efecto", efecto);
}

}  // namespace qv
