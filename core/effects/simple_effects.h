// Effects with next to no behaviour of their own: the auras' fields and one-shot sparks.
#pragma once

#include "core/game.h"
#include "engine/var_visitor.h"

namespace qv {

// The side's aura: the main object sets its pictures; drawing follows with the effects.
class AuraFields : public GameBehaviour {
 public:
  double spraura = 0, sprcarga = 0;  // idle and charging pictures
  void visit_vars(VarVisitor& v) override {
    v("spraura", spraura);
    v("sprcarga", sprcarga);
  }
};

// One-shot effects vanish when their animation ends.
class PlayOnce : public GameBehaviour {
 public:
  void on_animation_end() override { world().destroy(self()); }
};

}  // namespace qv
