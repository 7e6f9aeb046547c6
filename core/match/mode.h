// Which kind of match is running, asked afresh every time (nothing is cached).
#pragma once

#include "core/game_behaviour.h"

namespace qv {

// An online match: a client is connected and no boss event runs.
bool is_online_match(const Game& game);

}  // namespace qv
