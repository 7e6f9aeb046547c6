// The cast state: the fighter plays its cast, launches its special skill one frame after the
// cast's last frame and returns to its main object 30 frames after the skill is gone.
#pragma once

#include "core/fighter/fighter_state.h"

namespace qv {

class CastState : public FighterState {
 public:
  using FighterState::FighterState;
  void on_create() override;
  void on_timer(int k) override;
  void on_step() override;
  void visit_vars(VarVisitor& v) override;

  double child = kNone;  // the launched skill's id, kNone before the launch

 private:
  void launch();
};

}  // namespace qv
