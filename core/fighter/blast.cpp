#include "core/effects/effect_types.h"
#include "core/fighter/fighter_state.h"
#include "core/fighter/fire_reports.h"
#include "core/fighter/projectile.h"
#include "core/object_numbers.h"
#include "engine/geometry.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

constexpr double kAimSpread = 8;      // degrees either side of the aim
constexpr double kAimAbove = 26;      // px above the target's origin: its body's centre
constexpr double kHomingRange = 500;  // px between the boxes
constexpr double kHoming = 0.1;       // px per frame added towards the target
constexpr int kLifetime = 180;        // frames

}  // namespace

double id_number(const Instance& inst) {
  return static_cast<double>(inst.id.value);
}

Instance* instance_of(World& w, double number) {
  if (!(number >= 1 && number < 9e15)) return nullptr;
  return w.find(InstanceId{static_cast<std::uint64_t>(number)});
}

SpriteId known_sprite(const World& w, double number) {
  if (!(number >= 0 && number < 1e9)) return spr::s_empty;
  const auto n = static_cast<SpriteId>(number);
  return w.sprites().find(n) ? n : spr::s_empty;
}

Instance* fire_blast(FighterState& shooter, const BlastShot& shot) {
  World& w = shooter.world();
  Instance* blast = w.create(shooter.rules().blast, shot.x, shot.y);
  if (blast) {
    blast->sprite_index = shot.sprite;
    if (auto* s = w.behaviour_of<BlastState>(blast)) {
      s->dmg = shot.dmg;
      s->spd = shot.spd;
      s->dir = shooter.facing();
    }
  }
  if (shot.sound != kNone) w.audio().play(shot.sound, 100, false);
  return blast;
}

void BlastState::on_create() {
  enemyparent = rules().other_parent;
  self().image_speed = 0.3;
  self().set_timer(0, 1);
  self().set_timer(1, kLifetime);
}

void BlastState::on_timer(int k) {
  if (k == 0) launch();
  if (k == 1) world().destroy(self());
}

void BlastState::launch() {
  World& w = world();
  Instance& me = self();
  // The creator has set picture and values by now; a relayed number we do not hold is blank.
  me.sprite_index = known_sprite(w, me.sprite_index);
  if (rules().reports_fire)
    scr_online_proyectil_create(game(), {static_cast<double>(me.sprite_index), dir, spd, dmg});
  const Instance* enemy = w.first(rules().other_parent);
  // No one to fly at, or a speed that would hang it in the air for good (only a relayed
  // message can carry one): it ends here.
  if (!enemy || !(spd > 0)) {
    w.destroy(me);
    return;
  }
  if (dir != 1 && dir != -1) return;
  const double spread = w.random().range(-kAimSpread, kAimSpread);
  const bool ahead = dir == 1 ? enemy->x > me.x : enemy->x < me.x;
  const double aim = ahead ? point_direction(me.x, me.y, enemy->x, enemy->y - kAimAbove)
                           : (dir == 1 ? 0.0 : 180.0);
  me.set_direction(aim + spread);
  me.set_speed(spd);
}

void BlastState::on_step() {
  World& w = world();
  Instance& me = self();
  me.image_angle = me.direction();
  me.image_yscale = me.image_angle > 90 && me.image_angle < 270 ? -1 : 1;  // never upside down
  const Instance* enemy = w.first(rules().other_parent);
  if (!enemy || w.distance_between(me, *enemy) >= kHomingRange) return;
  const double towards = point_direction(me.x, me.y, enemy->x, enemy->y - kAimAbove);
  me.set_motion(me.hspeed() + lengthdir_x(kHoming, towards),
                me.vspeed() + lengthdir_y(kHoming, towards));
  if (me.speed() > spd) me.set_speed(spd);
}

void BlastState::on_collision(Instance& other, TypeId with) {
  World& w = world();
  if (with == rules().enemy_blast_parent) {
    // Both blasts of the pair die here, each with its sound: the first death would take the
    // pair out of the collisions still to come.
    w.audio().play(snd::sn_bola_explosion, 100, false);
    w.audio().play(snd::sn_bola_explosion, 100, false);
    w.destroy(other);
    w.destroy(self());
  } else if (with == rules().enemy_skill_parent) {
    w.destroy(self());  // silently; the skill goes on
  }
}

void BlastState::on_outside_room() {
  world().destroy(self());
}

void BlastState::on_destroy() {
  World& w = world();
  const Instance& me = self();
  w.create(obj::o_ef_explosion_1, me.x, me.y);
  if (Instance* fade = w.create(obj::o_ef_bola_fade, me.x, me.y)) {
    fade->sprite_index = me.sprite_index;
    fade->image_index = me.image_index;
    fade->image_angle = me.image_angle;
    fade->image_yscale = me.image_yscale;
  }
}

void BlastState::visit_vars(VarVisitor& v) {
  v("dmg", dmg);
  v("spd", spd);
  v("dir", dir);
  v("enemyparent", enemyparent);
}

}  // namespace qv
