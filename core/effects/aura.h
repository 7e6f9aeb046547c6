// What a side wears over its fighter: the aura, the lightning overlay, and the form change
// that takes both away for the new form to make its own.
#pragma once

#include "core/fighter/side.h"
#include "core/game_behaviour.h"
#include "engine/var_visitor.h"

namespace qv {

// o_p1_aura / o_pc_aura: follows the side's state object at the end of each step, in its
// charging picture while the side's main object shows its charge pose.
class Aura : public GameBehaviour {
 public:
  explicit Aura(Side side) : side_(side) {}
  void on_create() override;
  void on_end_step() override;
  void visit_vars(VarVisitor& v) override;

  double spraura = 0, sprcarga = 0;  // idle and charging pictures
  double parent = 0;                 // the side's fighter parent

 private:
  Side side_;
};

// o_p1_rayos / o_pc_rayos: a random frame every 3 frames, drawn on the side's state object.
class Lightning : public GameBehaviour {
 public:
  explicit Lightning(Side side) : side_(side) {}
  void on_create() override;
  void on_timer(int k) override;
  void on_draw() override;

 private:
  Side side_;
};

// scr_transform: side 1 or 2 loses its aura and lightning (any other value: none), and the
// screen shakes by 3. Runs after the new form's data script, before the hand-over.
void scr_transform(Game& game, int side);

}  // namespace qv
