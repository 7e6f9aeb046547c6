// The hurt state and the escape teleport: members that exist only to reel and get away.
#pragma once

#include "core/fighter/fighter_state.h"

namespace qv {

class HurtState : public FighterState {
 public:
  using FighterState::FighterState;
  void on_create() override;
  void on_step() override;
  void on_timer(int k) override;
  // The escape: 80 px back along the facing and 5 px up, then the escape teleport.
  void escape();

 protected:
  void on_solid(Instance& solid) override;
};

class EscapeTeleport : public FighterState {
 public:
  using FighterState::FighterState;
  void on_create() override;
  void on_timer(int k) override;
};

}  // namespace qv
