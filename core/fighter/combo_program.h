// A combo step's behaviour as data: the actions each of its timers runs, built from its row.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/fighter/combo_row.h"

namespace qv {

// One thing a step does when its timer fires. `value`, `value2`, `timer`, `frames`, `timer2`
// and `frames2` mean what the op says; unused ones stay 0.
struct ComboAction {
  enum class Op {
    Dash,             // horizontal speed = facing x spd
    Dive,             // vertical speed = spd
    Anim,             // animation speed = value
    RestartAnim,      // animation back to frame 0
    Sprite,           // picture = value, frame kept
    SpriteFromStart,  // picture = value from frame 0
    Live,             // hurtother = 1
    Turn,             // facing = -facing
    Shift,            // silent shift by (value, value2) where free
    Teleport,         // the shared teleport by (value, value2), with its sound
    Sound,            // play sound `value` once
    Raise,            // create object `value` at the step, or at the room origin if `value2`
    Shot,             // one ki blast of the step's side
    Volley,           // a shot and `timer` re-armed to `frames` while bolas last, else
                      // `timer2` armed to `frames2` and the empty firing's extras
    Arm,              // `timer` = `frames`
    Disarm,           // `timer` idle
    ClearHit,         // hit = 0: the step can land again
    End,              // scr_p1_pc_combo_next
    Own,              // the row's own action (the fighter's escape hatch)
  };
  Op op;
  double value = 0, value2 = 0;
  int timer = 0, frames = 0, timer2 = 0, frames2 = 0;
};

// Timers a kind may use for its actions; 10 (the return from a cast) and 11 (the chain
// window) belong to the family.
inline constexpr int kComboActionTimers = 4;

struct ComboProgram {
  // Creation values that depend on the kind.
  ComboDamage dmg;
  bool live_at_creation = false;
  int bolas = 0;
  std::vector<ComboAction> at_create;  // the kind's extras after the shared creation values
  std::array<std::vector<ComboAction>, kComboActionTimers> at_timer;
  ComboBlast blast;
  ComboBlast own_shot;                // volley: the shot of its own
  int own_shot_left = -1;             // volley: shots left after the own shot, -1 for none
  std::vector<ComboAction> at_empty;  // volley: the empty firing's extras
  std::optional<double> loop_anim;    // after the shared step, see ComboStepRow
};

// The kind's actions filled in with the row's parameters.
ComboProgram build_combo_program(const ComboStepRow& row);

}  // namespace qv
