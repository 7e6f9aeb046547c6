// The --fight request: after start-up, load both sides' fighters and go to the map room.
#pragma once

#include "app/cli_options.h"
#include "core/game_behaviour.h"

namespace qv {

// True once start-up has left its first room (or there is no start-up object to wait for).
bool start_up_done(Game& game);
// Loads fighter P1 for the player and PC for the computer, sets the difficulty or practice when
// given, and goes to the room. False (with a log line) for an unknown fighter or room: nothing
// changes.
bool launch_fight(Game& game, const FightRequest& request);
// True when the request names a map room of the game; false with a log line. Checked before
// the run starts, so that a wrong room is refused even by a run too short to reach the fight.
bool fight_room_ok(const Game& game, const FightRequest& request);

}  // namespace qv
