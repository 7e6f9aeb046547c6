// scr_p1_step: the player's keys turned into walking, flight, charging, blocking, blasts,
// the combo and cast starts and the item use, once per frame in the player main object.
#pragma once

#include "engine/input.h"

namespace qv {

class MainObject;

// The twelve key states the player's step reads, taken once at its start so that every test
// of the frame sees the same keys (Q and W are the main object's own).
struct PlayerKeys {
  bool left, right, up;  // held
  bool up_released, up_pressed;
  bool down, x;  // held
  bool z, c;     // pressed
  bool a;        // held
  bool s, e;     // pressed

  static PlayerKeys read(const InputState& in);
  bool arrows() const { return left || right || up || down; }
};

// The player main object's step script. May hand the object over (combo or cast start).
void scr_p1_step(MainObject& m);

}  // namespace qv
