// The composition root: every area's object types and rooms registered into one game.
#pragma once

#include "core/game_behaviour.h"

namespace qv {

// Fills the registry and the room order with everything the game has. Called once, right
// after the game is made and before it starts.
void register_content(Game& game);

}  // namespace qv
