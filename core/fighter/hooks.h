// Where the computer opponent's play (core/computer) and the seed items (core/items) plug into
// the fighter family.
#pragma once

#include <functional>

namespace qv {

class Game;
class MainObject;
class HurtState;
enum class Side;

// Every hook may be empty: the family then does without it. A step or decision hook may hand the
// object over; the caller checks that it is still alive before its next rule.
struct FightHooks {
  // The computer's per-frame routine and its decision (timer 11) for a difficulty 1..3.
  std::function<void(MainObject&, int difficulty)> pc_step;
  std::function<void(MainObject&, int difficulty)> pc_decide;
  // The computer's escape test, every frame of its hurt state.
  std::function<void(HurtState&)> pc_hurt_block;
  // scr_item_execute: the equipped seed item's effect for item number 1..8.
  std::function<void(Game&, int item)> item_execute;
};

}  // namespace qv
