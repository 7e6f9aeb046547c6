// scr_pc_f11: the decision of each level, every 15, 13 or 11 frames.
#include "core/computer/levels.h"
#include "core/computer/opponent.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/main_object.h"
#include "core/globals.h"

namespace qv {

namespace {

constexpr double kBlockGap = 64;    // px: a player blast nearer than this is blocked
constexpr Chance kSkillCase{3, 4};  // the case split of the skill roll

class Decision {
 public:
  Decision(MainObject& m, const ComputerLevel& lvl)
      : m_(m), me_(m.self()), w_(m.world()), rnd_(w_.random()), lvl_(lvl) {}

  void run() {
    const bool player_charging = w_.input().held(key::kX);
    m_.acc = choose_action(rnd_, player_charging ? lvl_.acc_vs_charge : lvl_.acc_otherwise);
    Instance* player = nearest_player_fighter(w_, me_);
    if (m_.acc != kAccCharge) blast_roll(player);
    if (player) {
      follow_flight(*player);
      ranges(*player, player_charging);
    }
    block_roll();
    me_.set_timer(11, lvl_.period);
  }

 private:
  void blast_roll(const Instance* player) {
    switch (lvl_.aim) {
      case BlastAim::Any:
        break;
      case BlastAim::OnlyFacing:
        if (!player || m_.facing() != facing_toward(me_, *player)) return;  // keeps a pending shot
        break;
      case BlastAim::TurnFirst:
        if (player) m_.set_facing(facing_toward(me_, *player));
        break;
    }
    m_.shoot = roll(rnd_, lvl_.shoot) ? 1 : 0;
  }

  // Takes off when the player flies and the computer stands on the ground; lands at once when
  // the player is on foot.
  void follow_flight(Instance& player) {
    auto* p = w_.behaviour_of<FighterState>(&player);
    if (p && p->fly == 1) {
      if (m_.fly == 0 && !w_.place_free(me_, me_.x, me_.y + 1)) {
        m_.fly = 1;
        me_.gravity = 0;
        me_.set_motion(0, 0);
      }
    } else {
      m_.fly = 0;
    }
  }

  void ranges(Instance& player, bool player_charging) {
    const double gap = w_.distance_between(me_, player);
    if (gap < lvl_.punch_range) {
      m_.punchkey = roll(rnd_, lvl_.punch) ? 1 : 0;
      if (m_.punchkey == 0) m_.acc = choose_action(rnd_, lvl_.acc_in_punch_range);
    }
    if (gap > lvl_.skill_min && gap < lvl_.skill_max) {
      if (roll(rnd_, kSkillCase)) {
        if (player_charging || w_.exists(obj::o_parent_p1_skill))
          m_.skillkey = roll(rnd_, lvl_.skill_vs_charge) ? 1 : 0;
      } else {
        m_.skillkey = roll(rnd_, lvl_.skill_otherwise) ? 1 : 0;
      }
    }
  }

  void block_roll() {
    Instance* blast = w_.nearest(obj::o_parent_p1_bola, me_.x, me_.y);
    if (blast && w_.distance_between(me_, *blast) < kBlockGap) {
      m_.blockkey = roll(rnd_, lvl_.block) ? 1 : 0;
      if (m_.blockkey == 1) m_.acc = kAccIdle;  // arrows and charge let go, so the block acts
    } else {
      m_.blockkey = 0;
    }
  }

  MainObject& m_;
  Instance& me_;
  World& w_;
  Random& rnd_;
  const ComputerLevel& lvl_;
};

}  // namespace

void pc_decide(MainObject& m, int level) {
  const ComputerLevel* lvl = computer_level(level);
  if (!lvl || m.g().practice == 1) return;  // no re-arm: no decision again
  Decision(m, *lvl).run();
}

Instance* nearest_player_fighter(World& w, const Instance& me) {
  return w.nearest(obj::o_parent_p1, me.x, me.y);
}

double facing_toward(const Instance& me, const Instance& player) {
  return player.x > me.x ? 1 : -1;
}

}  // namespace qv
