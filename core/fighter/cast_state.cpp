/*
 * Runs a cast from its first frame to the return, on steps and timers. on_step watches the
 * animation, freezes it on its last frame and arms timer 0, which launches the skill with values
 * from the side's record. The skill's id, kept in child, lets on_step notice later that it is gone
 * and arm timer 10, which is left to FighterState.
 */
#include "core/fighter/cast_state.h"

#include <cmath>

#include "core/effects/effect_types.h"
#include "core/fighter/projectile.h"
#include "core/object_numbers.h"
#include "engine/var_visitor.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

constexpr int kReturnAfter = 30;                     // frames after the skill is gone
constexpr double kAbove = 26;                        // px: the skill starts at the hands
constexpr double kGlowBehind = 16, kGlowAbove = 20;  // px, where the caster's glow rises

}  // namespace

void CastState::on_create() {
  hurtother = hit = fly = block = 0;
  move = 1;
  dmg = hspdother = vspdother = cooldownother = 0;
  self().image_speed = 0.3;
  world().audio().play(static_cast<SoundId>(record().skill1chargesound), 100, false);
  self().set_timer(1, 1);
}

void CastState::on_timer(int k) {
  Instance& me = self();
  // Timer 1 with any other picture goes on to FighterState::on_timer below.
  if (k == 1 && me.sprite_index == spr::s_pardun_skill1) {
    Instance* glow =
        world().create(obj::o_effect_skill_p, me.x - facing() * kGlowBehind, me.y - kGlowAbove);
    if (glow) {
      glow->sprite_index = spr::s_effect_skill_p_1;
      glow->image_speed = 1.1;
    }
  } else if (k == 0) {
    launch();
  } else {
    FighterState::on_timer(k);
  }
}

void CastState::on_step() {
  World& w = world();
  Instance& me = self();
  // Timer 10 is armed only while idle; setting it on each step would hold it at 30 and it would
  // never run out.
  if (child != kNone && !instance_of(w, child) && me.timer(10) == -1)
    me.set_timer(10, kReturnAfter);
  const SpriteInfo* s = w.sprites().find(me.sprite_index);
  const double last = s ? s->frames - 1 : 0;
  // The speed test lets this happen once, since the block zeroes it. With 8 frames last is 7: an
  // index of 7.2 ends the cast, 6.9 does not.
  if (me.image_speed != 0 && std::floor(me.image_index) >= last) {
    me.image_speed = 0;
    me.image_index = last;
    me.set_timer(0, 1);
  }
}

void CastState::launch() {
  World& w = world();
  Instance& me = self();
  SideRecord r = record();
  Instance* skill = w.create(rules().skill, me.x, me.y - kAbove);
  auto* s = w.behaviour_of<SkillState>(skill);
  if (!s) return;
  child = id_number(*skill);
  skill->sprite_index = static_cast<SpriteId>(r.sprskill1body);
  s->obj = id_number(me);
  s->dmg = r.skill1dmg;
  s->tipo = r.skill1tipo;
  s->sprback = r.sprskill1back;
  s->sprhead = r.sprskill1head;
  s->dist = r.skill1dist;
  s->spd = r.skill1spd;
  w.audio().play(static_cast<SoundId>(r.skill1sound), 1000, false);
  skill->set_direction(facing() >= 0 ? 0 : 180);
}

void CastState::visit_vars(VarVisitor& v) {
  FighterState::visit_vars(v);
  v("child", child);
}

}  // namespace qv
