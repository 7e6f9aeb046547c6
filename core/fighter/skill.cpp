// The special skill: a beam that grows from the caster or a shot that travels, and the duel
// two of them lock in when they meet.
#include <cmath>

#include "core/computer/levels.h"
#include "core/effects/effect_types.h"
#include "core/fighter/fire_reports.h"
#include "core/fighter/projectile.h"
#include "core/match/mode.h"
#include "core/match/shake.h"
#include "core/object_numbers.h"
#include "engine/geometry.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

constexpr double kAimAbove = 26;       // px above the target's origin
constexpr double kShiftPastBack = 10;  // px the origin moves beyond the back picture's origin
constexpr int kBlink = 15;             // frames between the key hint's two alphas
constexpr double kHeadReach = 10;      // px of the head that overlaps the other head at the start
constexpr double kDuelExtra = 300;     // px added to `dist` when a duel starts
constexpr double kLostAt = 30;         // px: a duelling skill this short or shorter loses
constexpr double kKeyPush = 20;        // px per Z press
constexpr double kLevelPush = 12;      // px per push of the computer
constexpr double kClashSpread = 24;    // px either way of the tip

}  // namespace

void SkillState::on_create() {
  const SideRules& r = rules();
  parent = r.other_parent;
  parentduel = r.enemy_skill_parent;
  xx = self().x;
  yy = self().y;
  self().image_speed = 0.3;
  self().set_timer(0, 1);
  self().set_timer(1, kBlink);
}

void SkillState::on_timer(int k) {
  if (k == 0) launch();
  if (k == 1) {
    duelalpha = duelalpha == 1 ? 0.3 : 1;
    self().set_timer(1, kBlink);
  }
}

void SkillState::launch() {
  World& w = world();
  Instance& me = self();
  me.sprite_index = known_sprite(w, me.sprite_index);
  sprback = known_sprite(w, sprback);
  sprhead = known_sprite(w, sprhead);
  if (rules().reports_fire)
    scr_online_skill_create(
        game(), {dmg, tipo, static_cast<double>(me.sprite_index), sprback, sprhead, spd});
  // A skill that would never grow or travel (only a relayed message can carry one) ends here.
  if (!(spd > 0)) {
    w.destroy(me);
    return;
  }
  if (const Instance* enemy = w.first(rules().other_parent)) {
    const SpriteInfo* back = w.sprites().find(static_cast<SpriteId>(sprback));
    const double shift = (back ? back->xorigin : 0) + kShiftPastBack;
    const bool right = me.direction() == 0, left = me.direction() == 180;
    if (right) me.x += shift;
    if (left) me.x -= shift;
    if ((right && enemy->x > me.x) || (left && enemy->x < me.x))
      me.set_direction(point_direction(me.x, me.y, enemy->x, enemy->y - kAimAbove));
  }
  xx = me.x;
  yy = me.y;
}

double SkillState::tip_x() const {
  return is_beam() ? xx + lengthdir_x(length, self().direction()) : self().x;
}

double SkillState::tip_y() const {
  return is_beam() ? yy + lengthdir_y(length, self().direction()) : self().y;
}

void SkillState::on_step() {
  World& w = world();
  Instance& me = self();
  if (!instance_of(w, obj)) {
    w.destroy(me);  // the caster was hurt or is gone
    return;
  }
  me.image_angle = me.direction();
  if (is_beam()) {
    me.image_xscale = length;
  } else {
    me.x = me.xstart + lengthdir_x(length, me.direction());
    me.y = me.ystart + lengthdir_y(length, me.direction());
  }
  if (duel == 1) {
    Random& c = w.cosmetic();
    const double ox = c.range(-kClashSpread, kClashSpread);
    const double oy = c.range(-kClashSpread, kClashSpread);
    w.create(obj::o_ef_power_clash, tip_x() + ox, tip_y() + oy);
    duel_step();
    return;
  }
  set_control_shake(w, 1);
  length += spd;
  if (length > dist) w.destroy(me);
}

void SkillState::duel_step() {
  World& w = world();
  set_control_shake(w, 2);
  auto* other = w.behaviour_of<SkillState>(w.first(rules().enemy_skill_parent));
  if (!w.exists(rules().other_parent)) {
    w.destroy(self());
    return;
  }
  if (other) {
    const bool push =
        rules().duel_by_keys ? w.input().pressed(key::kZ) : computer_pushes_in_duel(game());
    const double by = rules().duel_by_keys ? kKeyPush : kLevelPush;
    if (push) {
      length += by;
      other->length -= by;
    }
  }
  // A duel begun with the origins so close that a length starts below 0 is lost here, in
  // the first duel frame, by the same test as any other: such a beam never shows.
  if (length <= kLostAt) {
    if (other) other->duel = 0;
    w.destroy(self());
    return;
  }
  if (!other) duel = 0;
}

void SkillState::on_collision(Instance& other_inst, TypeId with) {
  if (with != rules().enemy_skill_parent || duel != 0 || hit != 0) return;
  if (is_online_match(game())) return;  // relayed skills never duel
  auto* other = world().behaviour_of<SkillState>(&other_inst);
  if (other) start_duel(other_inst);
}

void SkillState::start_duel(Instance& other_inst) {
  World& w = world();
  const auto* other = w.behaviour_of<SkillState>(&other_inst);
  if (rules().duel_sound != kNone) w.audio().play(rules().duel_sound, 1000, false);
  duel = 1;
  self().set_direction(point_direction(xx, yy, other->xx, other->yy));
  const SpriteInfo* head = w.sprites().find(static_cast<SpriteId>(sprhead));
  const double reach = head ? head->width - head->xorigin - kHeadReach : -kHeadReach;
  length = point_distance(xx, yy, other->xx, other->yy) / 2 - reach;
  dist += kDuelExtra;
}

void SkillState::on_draw() {
  World& w = world();
  Renderer* r = w.renderer();
  const Instance& me = self();
  if (!r) return;
  if (is_beam() && length < 0) return;  // see duel_step: a beam that starts below 0 never shows
  const double frame = std::floor(me.image_index);
  const double angle = me.direction();
  // A beam's body is drawn to the tip, where its head is: its mask (the step's scale) lags
  // one frame of growth behind, and the head starts only its x origin before the tip.
  const double body_scale = is_beam() ? length : me.image_xscale;
  r->sprite(known_sprite(w, me.sprite_index), frame, me.x, me.y, body_scale, me.image_yscale,
            me.image_angle, me.image_blend, me.image_alpha);
  if (is_beam()) {
    r->sprite(known_sprite(w, sprback), frame, me.x, me.y, 1, 1, angle);
    r->sprite(known_sprite(w, sprhead), frame, tip_x(), tip_y(), 1, 1, angle);
  }
  if (duel == 1 && rules().duel_by_keys)
    r->sprite(spr::s_android_buttons, 0, me.x, me.y + kAimAbove, 0.2, 0.2, 0, kWhite, duelalpha);
}

void SkillState::visit_vars(VarVisitor& v) {
  for (auto [name, field] : {std::pair{"dmg", &dmg},
                             {"tipo", &tipo},
                             {"sprback", &sprback},
                             {"sprhead", &sprhead},
                             {"parent", &parent},
                             {"parentduel", &parentduel},
                             {"length", &length},
                             {"dist", &dist},
                             {"spd", &spd},
                             {"obj", &obj},
                             {"xx", &xx},
                             {"yy", &yy},
                             {"duel", &duel},
                             {"duelalpha", &duelalpha},
                             {"hit", &hit}})
    v(name, *field);
}

}  // namespace qv
