/*
 * Drives a fighter's main object from its data row. Creation copies the row's values into
 * variables that the step code can read and change. Each step runs the player script, the
 * computer's hook or plain falling, then tries the form changes, and last picks the poses for the
 * facing. The step code may hand the object over, so what follows it first checks that the object
 * is still alive.
 */
#include "core/fighter/main_object.h"

#include "core/effects/aura.h"
#include "core/fighter/family.h"
#include "core/fighter/hooks.h"
#include "core/fighter/player_step.h"
#include "core/fighter_data.h"
#include "core/globals.h"
#include "engine/var_visitor.h"

namespace qv {

void MainObject::on_create() {
  const PoseSprites& p = row_.poses;
  spd = row_.spd;
  move = 1;
  fly = 0;
  gofly = 0;
  hurtother = hit = block = 0;
  dmg = hspdother = vspdother = cooldownother = 0;
  set_poses(p);
  sprdead = p.dead;
  objcombo = row_.objcombo;
  self().sprite_index = static_cast<SpriteId>(sprstand);
  self().image_speed = 0.3;
  create_companions();
  if (!is_player()) self().set_timer(11, 1);  // first decision one frame after creation
}

void MainObject::set_poses(const PoseSprites& p) {
  // This template idles in the air, so its airstand sprite doubles as the stand pose.
  sprstand = row_.tmpl == MainTemplate::AirIdleComputer ? p.airstand : p.stand;
  sprmove = p.move;
  sprjump = p.jump;
  sprfall = p.fall;
  sprcharge = p.charge;
  sprairstand = p.airstand;
  sprairmove = p.airmove;
  sprshoot = p.shoot;
  sprblock = p.block;
}

void MainObject::poses_by_facing() {
  // Any facing other than 1 counts as left. Only the nine pose variables change; sprite_index and
  // sprdead stay.
  if (row_.left_poses) set_poses(facing() == 1 ? row_.poses : *row_.left_poses);
}

void MainObject::create_companions() {
  World& w = world();
  const TypeId aura = rules().aura;
  // Each return from a hurt or escape state creates a new main object and comes through here
  // again, so a companion still in the room is kept, not doubled.
  if (!w.exists(aura)) {
    if (auto* a = w.behaviour_of<Aura>(w.create(aura, 0, 0))) {
      const SideRecord r = record();
      a->spraura = r.spraura1;
      a->sprcarga = r.spraura2;
    }
  }
  const TypeId rayos = rules().lightning;
  if (row_.lightning != kNone && !w.exists(rayos)) {
    if (Instance* r = w.create(rayos, 0, 0)) r->sprite_index = row_.lightning;
  }
}

void MainObject::on_timer(int k) {
  if (k == 0 && is_player()) {
    gofly = 0;  // the flight window closes
  } else if (k == 1) {
    // Timer 1 ends a block on either side; from then on melee hits land again.
    block = 0;
  } else if (k == 11 && !is_player()) {
    if (fight_hooks().pc_decide) fight_hooks().pc_decide(*this, static_cast<int>(g().pcdifficulty));
  } else {
    // Timers not claimed above reach the base, where timer 10 returns from a cast. That includes
    // timer 0 of a computer object.
    FighterState::on_timer(k);
  }
}

void MainObject::on_step() {
  FightHooks& hooks = fight_hooks();
  if (is_player()) {
    scr_p1_step(*this);
  } else if (hooks.pc_step) {
    hooks.pc_step(*this, static_cast<int>(g().pcdifficulty));
  } else {
    fall_on_foot();
  }
  // Transform up, then down; a hand-over ends the object's part in this frame.
  for (const TransformEdge& edge : row_.edges) {
    if (!self().alive) return;
    try_transform(edge);
  }
  if (self().alive) poses_by_facing();
}

void MainObject::fall_on_foot() {
  Instance& me = self();
  if (fly != 0) return;
  // Looks one pixel below: on a solid gravity is 0, so a standing fighter gathers no speed. The
  // cap on the next line limits falling only, not rising.
  me.gravity = world().place_free(me, me.x, me.y + 1) ? 0.5 : 0;
  if (me.vspeed() > 12) me.set_vspeed(12);
}

bool MainObject::try_transform(const TransformEdge& edge) {
  if (!self().alive) return false;
  InputState& in = world().input();
  bool asked = false;
  switch (edge.key) {
    case TransformEdge::Key::Q:
      asked = in.pressed(key::kQ);
      break;
    case TransformEdge::Key::W:
      asked = in.pressed(key::kW);
      break;
    case TransformEdge::Key::KiKey:
      // The computer presses no real key; its request is the kikey variable.
      asked = kikey != 0;
      break;
  }
  if (!asked) return false;
  SideRecord r = record();
  // With a maximum of 100, energy of 98 is enough and 97 is not.
  if (edge.needs_full_energy && r.ki < r.maxki - 2) return false;
  // A form whose main object has no behaviour registered does nothing and keeps the energy.
  if (!is_built(world().types(), edge.target_object)) return false;
  // Runs after the key, energy and type checks, so a refused change does not load the new form's
  // data. Energy is emptied only once this call has succeeded.
  if (!scr_fighter_stats(game(), edge.target_fighter, side())) return false;
  if (edge.needs_full_energy) r.ki = 0;
  scr_transform(game(), side_number(side()));
  return hand_over(edge.target_object) != nullptr;
}

void MainObject::on_solid(Instance& solid) {
  // On foot a touch is a landing. In flight only a player row with StopAllMotion reacts; a flying
  // computer object keeps its speed.
  if (fly == 0) {
    FighterState::on_solid(solid);
  } else if (is_player() && row_.flying_contact == FlyingSolidContact::StopAllMotion) {
    self().set_speed(0);
  }
}

void MainObject::visit_vars(VarVisitor& v) {
  v("spd", spd);
  FighterState::visit_vars(v);
  // The variables listed depend on the template: AirIdleComputer has no gofly, the base adds the
  // attack fields only for Player, and the action and virtual keys below are for computer objects.
  if (row_.tmpl != MainTemplate::AirIdleComputer) v("gofly", gofly);
  v("sprstand", sprstand);
  v("sprmove", sprmove);
  v("sprjump", sprjump);
  v("sprfall", sprfall);
  v("sprcharge", sprcharge);
  v("sprairstand", sprairstand);
  v("sprairmove", sprairmove);
  v("sprshoot", sprshoot);
  v("sprblock", sprblock);
  v("sprdead", sprdead);
  v("objcombo", objcombo);
  if (is_player()) return;
  v("acc", acc);
  // Only the first entry spells out std::pair; it fixes the element type for the bare braces after
  // it.
  for (auto [name, field] : {std::pair{"lkey", &lkey},
                             {"rkey", &rkey},
                             {"ukey", &ukey},
                             {"dkey", &dkey},
                             {"kikey", &kikey},
                             {"punchkey", &punchkey},
                             {"shoot", &shoot},
                             {"blockkey", &blockkey},
                             {"skillkey", &skillkey}})
    v(name, *field);
}

}  // namespace qv
