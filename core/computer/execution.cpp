// scr_pc_step: the computer's action turned into virtual keys, and those keys into the same
// movement the player's keys make.
#include <cmath>

#include "core/computer/levels.h"
#include "core/computer/opponent.h"
#include "core/fighter/family.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/hooks.h"
#include "core/fighter/hurt_state.h"
#include "core/fighter/main_object.h"
#include "core/fighter/movement.h"

namespace qv {

namespace {

constexpr double kNear = 4;  // px: a flying approach holds still nearer than this

void hold(double& on, double& off) {
  on = 1;
  off = 0;
}

class Execution {
 public:
  Execution(MainObject& m, const ComputerLevel& lvl)
      : m_(m), me_(m.self()), w_(m.world()), lvl_(lvl), player_(nearest_player_fighter(w_, me_)) {}

  void run() {
    apply_action();
    FighterKeys k;
    k.left = m_.lkey == 1;
    k.right = m_.rkey == 1;
    k.up = m_.ukey == 1;
    k.down = m_.dkey == 1;
    k.x = m_.kikey == 1;
    k.a = m_.blockkey == 1;
    k.c = m_.shoot == 1;
    if (run_movement(m_, k, kComputerMovement, [this] { dodge(); }) > 0) m_.shoot = 0;
    if (m_.punchkey == 1 && m_.move == 1) {
      face_player();
      start_combo(m_);
    }
    if (m_.skillkey == 1 && m_.move == 1 && can_cast()) {
      face_player();
      start_cast(m_);
    }
  }

 private:
  void apply_action() {
    switch (static_cast<int>(m_.acc)) {
      case kAccIdle:
        m_.lkey = m_.rkey = m_.ukey = m_.dkey = m_.kikey = 0;
        break;
      case kAccApproach:
        m_.kikey = 0;
        if (player_) approach(*player_);
        break;
      case kAccRetreat:
        m_.kikey = 0;
        if (player_) retreat(*player_);
        break;
      case kAccCharge:
        m_.kikey = 1;
        m_.lkey = m_.rkey = m_.ukey = m_.dkey = 0;
        break;
      default:  // the dodge keeps what it set
        break;
    }
  }

  void approach(const Instance& p) {
    if (m_.fly == 1) {
      if (p.x < me_.x - kNear) hold(m_.lkey, m_.rkey);
      if (p.x > me_.x + kNear) hold(m_.rkey, m_.lkey);
      if (p.y < me_.y - kNear) hold(m_.ukey, m_.dkey);
      if (p.y > me_.y + kNear) hold(m_.dkey, m_.ukey);
      if (std::fabs(p.y - me_.y) < kNear) m_.ukey = m_.dkey = 0;
    } else {
      walk_toward(p.x < me_.x);
    }
  }

  void retreat(const Instance& p) {
    if (m_.fly == 1) {
      if (p.x > me_.x)
        hold(m_.lkey, m_.rkey);
      else
        hold(m_.rkey, m_.lkey);
      if (p.y > me_.y)
        hold(m_.ukey, m_.dkey);
      else
        hold(m_.dkey, m_.ukey);
    } else {
      walk_toward(p.x > me_.x);
    }
  }

  // On foot: left or right, and up to jump an obstacle `spd` px ahead.
  void walk_toward(bool left) {
    if (left)
      hold(m_.lkey, m_.rkey);
    else
      hold(m_.rkey, m_.lkey);
    const double ahead = left ? -m_.spd : m_.spd;
    m_.ukey = w_.place_free(me_, me_.x + ahead, me_.y) ? 0 : 1;
  }

  // Away from a player skill in flight; the keys act from the next frame on.
  void dodge() {
    if (lvl_.dodge == Dodge::None) return;
    Instance* skill = w_.first(obj::o_parent_p1_skill);
    if (!skill) return;
    if (lvl_.dodge == Dodge::Vertical) {
      if (!roll(w_.random(), lvl_.dodge_chance)) return;
      m_.acc = kAccDodge;
      if (skill->y > me_.y)
        m_.ukey = 1;
      else
        m_.dkey = 1;  // the other vertical key keeps its value
      return;
    }
    m_.acc = kAccDodge;
    if (skill->y > me_.y)
      hold(m_.ukey, m_.dkey);
    else
      hold(m_.dkey, m_.ukey);
    if (skill->x > me_.x)
      hold(m_.lkey, m_.rkey);
    else
      hold(m_.rkey, m_.lkey);
  }

  bool can_cast() const {
    SideRecord r = m_.record();
    return me_.alive && r.ki >= r.skill1cost && is_built(w_.types(), m_.rules().cast);
  }

  void face_player() {
    if (player_ && me_.alive) m_.set_facing(facing_toward(me_, *player_));
  }

  MainObject& m_;
  Instance& me_;
  World& w_;
  const ComputerLevel& lvl_;
  Instance* player_;  // the player's fighter at the start of the frame, or nullptr
};

// Practice: the fighter only falls, whatever its fly.
void fall_only(MainObject& m) {
  Instance& me = m.self();
  me.gravity = m.world().place_free(me, me.x, me.y + 1) ? 0.5 : 0;
  if (me.vspeed() > 12) me.set_vspeed(12);
}

}  // namespace

void pc_step(MainObject& m, int level) {
  const ComputerLevel* lvl = computer_level(level);
  if (!lvl) return;
  if (m.g().practice == 1) {
    fall_only(m);
    return;
  }
  Execution(m, *lvl).run();
}

void pc_hurt_block(HurtState& hurt, int level) {
  const ComputerLevel* lvl = computer_level(level);
  if (!lvl || hurt.g().practice == 1) return;
  Random& rnd = hurt.world().random();
  for (int i = 0; i < lvl->escape_rolls; ++i)
    if (!roll(rnd, lvl->escape[static_cast<std::size_t>(i)])) return;
  hurt.escape();
}

void install_computer_opponent(FightHooks& hooks) {
  hooks.pc_decide = [](MainObject& m, int) { pc_decide(m, level_in_force(m.game())); };
  hooks.pc_step = [](MainObject& m, int) { pc_step(m, level_in_force(m.game())); };
  hooks.pc_hurt_block = [](HurtState& h) { pc_hurt_block(h, level_in_force(h.game())); };
}

}  // namespace qv
