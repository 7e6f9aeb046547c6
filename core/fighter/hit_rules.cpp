// Melee, blast and skill contact between the two sides.
#include "core/effects/effect_types.h"
#include "core/fighter/fighter_state.h"
#include "core/fighter/projectile.h"
#include "core/match/match_types.h"
#include "core/match/mode.h"
#include "core/object_numbers.h"
#include "qv_sound_ids.h"

namespace qv {
namespace {

void play_punch(World& w) {
  w.audio().play(w.random().choose({6, 7, 8}), 100, false);
}

// Marks the opponent's attack spent; a remote fighter clears it again from its timer 11.
void spend(FighterState& self, FighterState& other, bool online) {
  other.hit = 1;
  if (online && self.rules().online_arms_partner_timer) other.self().set_timer(11, 15);
}

// Moves only `self`, each axis on its own and only where free. On equal coordinates it goes right
// and down.
void push_apart(FighterState& self, const Instance& other) {
  Instance& me = self.self();
  World& w = self.world();
  double step = self.rules().push_px;
  if (other.x > me.x) {
    if (w.place_free(me, me.x - step, me.y)) me.x -= step;
  } else if (w.place_free(me, me.x + step, me.y)) {
    me.x += step;
  }
  if (other.y > me.y) {
    if (w.place_free(me, me.x, me.y - step)) me.y -= step;
  } else if (w.place_free(me, me.x, me.y + step)) {
    me.y += step;
  }
}

}  // namespace

Instance* HitRules::become_hurt(FighterState& self, const HurtRequest& r) {
  Instance& me = self.self();
  // Mask, facing and hurt sprite are read before the hand-over destroys this object. A negative
  // mask_index means the sprite serves as the mask, so the hurt state keeps the collision shape of
  // the pose that was hit.
  SpriteId mask = me.mask_index >= 0 ? me.mask_index : me.sprite_index;
  double facing = me.image_xscale;
  SpriteId hurt_sprite = static_cast<SpriteId>(self.record().sprhurt);
  Instance* h = self.hand_over(self.rules().hurt, r.x, r.y, false);
  if (!h) return nullptr;
  if (r.copy_facing) h->image_xscale = facing;
  h->sprite_index = hurt_sprite;
  h->mask_index = mask;
  h->set_motion(r.hspeed, r.vspeed);
  // Fractions are cut off: a stun of 12.7 runs 12 frames, and 0.4 runs 1.
  h->set_timer(0, r.stun >= 1 ? static_cast<int>(r.stun) : 1);
  return h;
}

// Settles the contact for `self` as the victim; the opponent's side is settled by its own
// collision event. First a trade decides which attack stays live, then a live attack that meets no
// block lands. If no hurt state takes over, the two are pushed apart.
void HitRules::melee(FighterState& self, FighterState& other) {
  World& w = self.world();
  const SideRules& rules = self.rules();
  const bool online = is_online_match(self.game());
  // Trade between two live attacks.
  if (self.live_attack() && other.live_attack()) {
    // With 10 against 6 the opponent's attack is spent, so the hit test below fails and `self`
    // goes unhurt. With 6 against 10 nothing changes here and the hit lands.
    if (self.dmg > other.dmg) {
      spend(self, other, online);
    } else if (self.dmg == other.dmg) {
      bool heads = w.random().unit() < 0.5;
      // On equal damage heads spends the opponent's attack. Tails leaves it live, and under this
      // rule also disarms `self`, so the opponent's own contact finds no attack to answer.
      if (rules.coin_spends_or_disarms) {
        if (heads)
          spend(self, other, online);
        else
          self.hurtother = 0;
      } else {
        other.hit = heads ? 1 : 0;
      }
    }
  }
  Instance& me = self.self();
  // A side with this rule loses no life and enters no hurt state here: the attack is marked spent,
  // shown and heard, and the two are pushed apart.
  if (online && rules.online_spends_only) {
    if (other.live_attack()) {
      other.hit = 1;
      w.create(obj::o_ef_punch1, me.x, me.y - 20);
      play_punch(w);
    }
    push_apart(self, other.self());
    return;
  }
  if (self.block == 0 && other.live_attack()) {
    self.record().hp -= other.dmg;
    play_punch(w);
    if (other.efecto != kNone) w.create(static_cast<TypeId>(other.efecto), me.x, me.y - 20);
    // Contact can repeat on later frames, so the attack is spent now to take life only once.
    spend(self, other, online);
    // The push follows the attacker's facing: hspdother 6 with facing -1 gives -6.
    double h = other.facing() < 0 ? -other.hspdother : other.hspdother;
    double v = other.vspdother;
    // A downward push into a solid is dropped.
    if (v > 0 && !w.place_free(me, me.x, me.y + v)) v = 0;
    HurtRequest r{me.x, me.y - 2, h, v, other.cooldownother, false};
    // On success `self` has been destroyed and replaced, so nothing may move it afterwards.
    if (become_hurt(self, r)) return;
  }
  if (me.alive) push_apart(self, other.self());
}

void HitRules::blast(FighterState& self, Instance& blast_inst) {
  World& w = self.world();
  auto* blast = w.behaviour_of<BlastState>(&blast_inst);
  if (!blast) return;
  if (self.rules().online_blast_vanishes && is_online_match(self.game())) {
    w.destroy(blast_inst);
    return;
  }
  // Zero damage marks a blast already deflected by a block, which may touch a fighter again
  // without effect.
  if (blast->dmg == 0) return;
  if (self.block == 1) {
    blast_inst.set_direction(blast_inst.direction() + w.random().choose({-90, -120, 120, 90}));
    blast->dmg = 0;
    return;
  }
  w.audio().play(snd::sn_bola_explosion, 100, false);
  self.record().hp -= blast->dmg;
  Instance& me = self.self();
  // The stun adds 5 frames to what timer 0 still holds: 20 left gives 25. Facing is copied because
  // with no sideways speed HurtState::on_step would not set it.
  HurtRequest r{me.x, me.y, 0, 0, static_cast<double>(me.timer(0)) + 5, true};
  become_hurt(self, r);
  w.destroy(blast_inst);
}

void HitRules::skill(FighterState& self, Instance& skill_inst) {
  World& w = self.world();
  auto* skill = w.behaviour_of<SkillState>(&skill_inst);
  if (!skill || skill->hit == 1) return;
  if (self.rules().online_skill_passes && is_online_match(self.game())) return;
  w.create(obj::o_hud_whitescreen, 0, 0);
  w.audio().play(snd::sn_skill_explosion, 100, false);
  // The skill object stays in the room after the hit, so this mark keeps later contacts from
  // taking life again.
  skill->hit = 1;
  self.record().hp -= skill->dmg;
  Instance& me = self.self();
  HurtRequest r{me.x, me.y, 0, 0, static_cast<double>(me.timer(0)) + 120, true};
  become_hurt(self, r);
}

}  // namespace qv
