/*
 * Answers from live state: o_event makes a connected match count as offline.
 */
#include "core/match/mode.h"

#include "core/game.h"
#include "core/match/match_types.h"
#include "core/neighbours.h"

namespace qv {

bool is_online_match(const Game& game) {
  return game.neighbours.partner && !game.world.exists(obj::o_event);
}

}  // namespace qv
