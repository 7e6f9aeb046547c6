// o_particle: the dust that walking and charging fighters kick up; cosmetic only.
#pragma once

#include "core/game_behaviour.h"

namespace qv {

class Dust final : public GameBehaviour {
 public:
  void on_create() override;
  void on_step() override;
};

// Raises one dust particle behind a fighter at (x, y): `side` +1 puts it to the right and
// sends it right, -1 to the left. Every draw comes from the cosmetic stream.
void raise_dust(World& world, double x, double y, double side);

}  // namespace qv
