/*
 * Runs a side while it reels from a hit and while it teleports out of it. Timer 0 ends both states
 * by handing over to the main object; become_hurt sets it for the reel, on_create for the escape.
 */
#include "core/fighter/hurt_state.h"

#include "core/effects/effect_types.h"
#include "core/fighter/hooks.h"
#include "core/match/shake.h"
#include "core/object_numbers.h"
#include "engine/input.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"

namespace qv {

void HurtState::on_create() {
  self().image_speed = 0;
  move = 1;
}

void HurtState::on_step() {
  Instance& me = self();
  // Turns the fighter against the push: thrown right, it faces left. Without sideways speed the
  // facing stays as it was.
  if (me.hspeed() > 0) me.image_xscale = -1;
  if (me.hspeed() < 0) me.image_xscale = 1;
  me.image_index = me.vspeed() > 0 ? 1 : me.vspeed() < 0 ? 2 : 0;
  if (side() == Side::Player) {
    if (world().input().pressed(key::kA)) escape();  // scr_p1_hurt_block
  } else if (fight_hooks().pc_hurt_block) {
    fight_hooks().pc_hurt_block(*this);
  }
}

void HurtState::escape() {
  teleport(80, -5);
  // The sprite is set after the hand-over, on the new object; the shift stands even if none is
  // created.
  if (Instance* tp = hand_over(rules().escape)) tp->sprite_index = spr::s_player_teleport;
}

void HurtState::on_timer(int k) {
  if (k == 0)
    hand_over_to_main();
  else
    FighterState::on_timer(k);
}

void HurtState::on_solid(Instance&) {
  Instance& me = self();
  // The impact speeds are kept for the tests below: resting contact shakes nothing, and only a
  // fall raises the floor effect.
  double h = me.hspeed(), v = me.vspeed();
  if (me.speed() != 0) world().move_contact_solid(me, me.direction(), 12);
  if (h != 0 || v != 0) set_control_shake(world(), 3);
  if (v > 0) world().create(obj::o_ef_explosion_piso, me.x, me.y);
  me.set_motion(0, 0);
}

void EscapeTeleport::on_create() {
  self().image_speed = 0;
  self().image_index = 0;
  // Counts as a spent attack, so live_attack() stays false.
  hit = 1;
  self().set_timer(0, 5);
  world().audio().play(snd::sn_tp, 100, false);
}

void EscapeTeleport::on_timer(int k) {
  if (k == 0)
    hand_over_to_main();
  else
    FighterState::on_timer(k);
}

}  // namespace qv
