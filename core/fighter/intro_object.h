// The intro object: a side's entry before its main object. It plays its picture once, never
// acts or attacks, and at the animation's end names the main object in the side's record and
// becomes it.
#pragma once

#include "core/fighter/fighter_state.h"

namespace qv {

class IntroObject final : public FighterState {
 public:
  IntroObject(Side side, TypeId main_object) : FighterState(side), main_(main_object) {}

  void on_create() override;
  void on_animation_end() override;
  void visit_vars(VarVisitor& v) override;

  double playerobj = kNone;  // the main object this intro becomes
  double gofly = 0;

 private:
  TypeId main_;
};

}  // namespace qv
