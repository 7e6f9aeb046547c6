#include "core/match/mode.h"

#include "core/fighter/fight_types.h"
#include "core/game.h"
#include "core/neighbours.h"

namespace qv {

bool is_online_match(const Game& game) {
  return game.neighbours.partner && !game.world.exists(obj::o_event);
}

}  // namespace qv
