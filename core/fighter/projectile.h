// Ki blasts and special skills: the homing projectiles of both sides and the skills that grow
// (beams) or travel (shots), with the beam duel between two of them.
#pragma once

#include "core/fighter/side.h"
#include "core/game_behaviour.h"
#include "engine/var_visitor.h"

namespace qv {

class FighterState;

// o_p1_bola / o_pc_bola. Still in its frame of creation, it launches one frame later towards
// the other side, homes on it and dies at frame 180, on leaving the room or on an enemy
// blast or skill; every death leaves an explosion and a fading copy.
class BlastState : public GameBehaviour {
 public:
  explicit BlastState(Side side) : side_(side) {}
  Side side() const { return side_; }
  const SideRules& rules() const { return side_rules(side_); }

  void on_create() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_collision(Instance& other, TypeId with) override;
  void on_outside_room() override;
  void on_destroy() override;
  void visit_vars(VarVisitor& v) override;

  double dmg = 0;  // life points; 0 = harmless (deflected)
  double spd = 0;  // launch speed and speed limit, px per frame
  double dir = 0;  // facing of the shooter, 1 or -1; anything else never moves
  double enemyparent = 0;

 private:
  void launch();
  Side side_;
};

// o_p1_skill1 / o_pc_skill1: made by the cast state one frame after its last cast frame.
class SkillState : public GameBehaviour {
 public:
  explicit SkillState(Side side) : side_(side) {}
  Side side() const { return side_; }
  const SideRules& rules() const { return side_rules(side_); }
  bool is_beam() const { return tipo == 1; }

  void on_create() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_collision(Instance& other, TypeId with) override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;

  // Where the beam's head is, or where the shot flies (room px).
  double tip_x() const;
  double tip_y() const;

  double dmg = 0;
  double tipo = 0;     // 1 beam, 2 shot
  double sprback = 0;  // picture at a beam's origin
  double sprhead = 0;  // picture at a beam's tip
  double parent = 0;   // the opposing fighter parent
  double parentduel = 0;
  double length = 1;      // px: a beam's length, a shot's travelled distance
  double dist = 0;        // px: the length at which it ends
  double spd = 0;         // px per frame of growth or travel
  double obj = kNone;     // the caster's instance id; the skill dies with it
  double xx = 0, yy = 0;  // the origin after the launch shift
  double duel = 0;
  double duelalpha = 1;
  double hit = 0;  // 1 once it has hurt someone: it passes through everyone else

 private:
  void launch();
  void start_duel(Instance& other);
  void duel_step();
  Side side_;
};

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

// An instance as a number variable holds it (its id), and back; kNone and gone ones: nullptr.
double id_number(const Instance& inst);
Instance* instance_of(World& w, double number);

// A sprite number as drawn: one the manifest does not hold (only a relayed message can carry
// one) is s_empty, and so has its size.
SpriteId known_sprite(const World& w, double number);

}  // namespace qv
