// The fields of ki blasts and special skills that the hit rules read and change.
#pragma once

#include "core/game.h"
#include "engine/var_visitor.h"

namespace qv {

class BlastState : public GameBehaviour {
 public:
  double dmg = 0;  // life points; 0 = harmless (deflected)
  double spd = 0;  // px per frame
  double dir = 0;  // facing of the shooter, 1 or -1
  void visit_vars(VarVisitor& v) override {
    v("dmg", dmg);
    v("spd", spd);
    v("dir", dir);
  }
};

class SkillState : public GameBehaviour {
 public:
  double dmg = 0;
  double hit = 0;  // 1 once it has hurt someone: it passes through everyone else
  void visit_vars(VarVisitor& v) override {
    v("dmg", dmg);
    v("hit", hit);
  }
};

class FighterState;

// A ki blast of the shooter's side at (x, y) along its facing, then its sound (kNone: silent).
// The one way every step fires: the player's, the combo steps' and the computer's.
struct BlastShot {
  double x, y;
  SpriteId sprite;
  double dmg;  // life points
  double spd;  // px per frame
  SoundId sound;
};
Instance* fire_blast(FighterState& shooter, const BlastShot& shot);

}  // namespace qv
