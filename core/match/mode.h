// Which kind of match is running, asked afresh every time (nothing is cached).
#pragma once

#include "core/fighter/fight_types.h"
#include "core/game.h"

namespace qv {

// An online match: a client is connected and no boss event runs.
inline bool is_online_match(const Game& game) {
  return game.neighbours.partner && !game.world.exists(obj::o_event);
}

}  // namespace qv
