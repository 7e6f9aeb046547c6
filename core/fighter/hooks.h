// Where later code plugs into the fighter family: step scripts, decisions, escapes, data.
#pragma once

#include <functional>

#include "engine/types.h"

namespace qv {

class Game;
class MainObject;
class HurtState;
enum class Side;

// Every hook may be empty: the family then does without it. A step or decision hook may hand
// the object over; the caller checks that it is still alive before its next rule.
struct FightHooks {
  // The player's per-frame routine, first in the player main object's step.
  std::function<void(MainObject&)> p1_step;
  // The computer's per-frame routine and its decision (timer 11) for a difficulty 1..3.
  std::function<void(MainObject&, int difficulty)> pc_step;
  std::function<void(MainObject&, int difficulty)> pc_decide;
  // The computer's escape test, every frame of its hurt state.
  std::function<void(HurtState&)> pc_hurt_block;
  // Runs fighter N's data script for a side; false when there is no such fighter.
  std::function<bool(Game&, int fighter, Side side)> run_stats;
  // Removes the side's aura and lightning and shakes the screen (after a form change).
  std::function<void(Game&, Side side)> transform;
  // scr_item_execute: the equipped seed item's effect for item number 1..8.
  std::function<void(Game&, int item)> item_execute;
  // Tells the server that this client's fight is over (online play).
  std::function<void(Game&)> send_fight_over;
};

}  // namespace qv
