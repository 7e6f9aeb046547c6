/*
 * Shows the partner's fighter by turning separate reports into smooth motion. A report's sprite,
 * facing and attack take effect at once in apply, while its position becomes a target that on_step
 * glides to. Timers 1 and 2 take turns two frames apart to spot changed sprites and energy, and
 * timer 0 ends a reported attack.
 */
#include "core/match/remote_fighter.h"

#include "core/effects/effect_types.h"
#include "core/fighter/fight_types.h"
#include "core/match/match_types.h"
#include "core/neighbours.h"

namespace qv {
namespace {

constexpr int kHurtFrames = 30;  // a reported live attack ends this long after its last report
constexpr int kSpriteWindow = 2;

double partner_energy(const Neighbours& neighbours) {
  const MatchPartner* p = neighbours.partner.get();
  return p ? p->energy_percent() : 0;
}

}  // namespace

void RemoteFighterFields::on_create() {
  Instance& s = self();
  s.image_speed = 0.3;
  efecto = obj::o_ef_punch1;
  // Starts the target at the fighter's own position, or the first steps would glide towards 0, 0.
  xto = s.x;
  yto = s.y;
  lastsprite = s.sprite_index;
  world().create(obj::o_online_player2_aura, s.x, s.y);
  s.set_timer(1, kSpriteWindow);
}

void RemoteFighterFields::apply(const Report& r) {
  Instance& s = self();
  s.image_xscale = r.xscale;
  hurtother = r.hurtother;
  dmg = r.dmg;
  hspdother = r.hspdother;
  vspdother = r.vspdother;
  cooldownother = r.cooldownother;
  xto = r.xx;
  yto = r.yy;
  s.sprite_index = r.spr;
  name = r.name;
  if (hurtother != 0) s.set_timer(0, kHurtFrames);
}

void RemoteFighterFields::on_step() {
  Instance& s = self();
  // From 100 px away it moves 25, then 18.75, slowing as it nears the target.
  s.x += (xto - s.x) / 4;
  s.y += (yto - s.y) / 4;
}

void RemoteFighterFields::on_timer(int k) {
  Instance& s = self();
  switch (k) {
    case 0:
      hurtother = 0;
      break;
    case 1:
      lastsprite = s.sprite_index;
      lastki = partner_energy(neighbours());
      s.set_timer(2, kSpriteWindow);
      break;
    case 2: {
      // Only a changed sprite starts again from its first frame; resetting every time would keep
      // the animation from advancing.
      if (s.sprite_index != lastsprite) s.image_index = 0;
      const double speed = partner_energy(neighbours()) != lastki ? 0.5 : 0.2;
      world().with(obj::o_online_player2_aura, [&](Instance& a) { a.image_speed = speed; });
      s.set_timer(1, kSpriteWindow);
      break;
    }
    case 11:
      hit = 0;
      break;
    default:
      FighterState::on_timer(k);
  }
}

void RemoteFighterFields::visit_vars(VarVisitor& v) {
  FighterState::visit_vars(v);
  v.text("name", name);
  v("xto", xto);
  v("yto", yto);
  v("lastsprite", lastsprite);
  v("lastki", lastki);
  v("spd", spd);
}

void RemoteAura::on_create() {
  self().image_speed = 0.2;
}

void RemoteAura::on_end_step() {
  // Without a fighter the aura stays where it last was.
  if (Instance* f = world().first(obj::o_parent_pc)) {
    self().x = f->x;
    self().y = f->y;
  }
}

}  // namespace qv
