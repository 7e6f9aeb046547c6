// The movement of a main object, one implementation for both sides: walking, jumping, flight,
// charging, blocking and ki blasts, fed by the key states of one frame.
#pragma once

#include <functional>

#include "engine/input.h"

namespace qv {

class MainObject;

// The key states one frame of movement reads, taken once so that every test of the frame sees
// the same keys: the player's from the keyboard and on-screen keys, the computer's from its
// decision variables.
struct FighterKeys {
  bool left = false, right = false, up = false;  // held
  bool up_released = false, up_pressed = false;
  bool down = false, x = false;  // held
  bool z = false, c = false;     // pressed (the computer: its punch and shot keys set)
  bool a = false;                // held
  bool s = false, e = false;     // pressed (the computer: its skill key set; never E)

  // The player's twelve keys (Q and W are the main object's own).
  static FighterKeys read(const InputState& in);
  bool arrows() const { return left || right || up || down; }
};

// Where the computer's movement differs from the player's.
struct MovementStyle {
  double blast_ahead;         // px in front of the origin where a blast starts
  bool charge_sound;          // the charge sound starts and stops with the charge
  bool charge_pose_restarts;  // the charge pose shows frame 0 every frame
  bool foot_needs_down_up;    // charging and blocking on foot need down released
  bool rest_pose_needs_a_up;  // the idle and stand poses need A released
  bool lands_on_down;         // down held into a solid in flight lands
};
extern const MovementStyle kPlayerMovement;
extern const MovementStyle kComputerMovement;

// Runs the flight rules (fly 1), then the on-foot rules (fly 0, so also in the frame of a
// landing). `after_flight_blast` runs inside the flight rules after the blast, while move is 1.
// Returns the number of ki blasts fired.
int run_movement(MainObject& m, const FighterKeys& keys, const MovementStyle& style,
                 const std::function<void()>& after_flight_blast = {});

// The combo start: objcombo at the fighter's place with its facing and fly (a hand-over).
bool start_combo(MainObject& m);
// The cast start when the side's energy covers the skill cost: the cost is paid and the cast
// state takes the fighter's place with the side's cast sprite and the main object's mask. Does
// nothing after a hand-over of this frame, or while the cast state is not built.
bool start_cast(MainObject& m);

}  // namespace qv
