// The list of everything the game registers: object types and rooms, in room order.
#include "core/game.h"

namespace qv {

void register_content(Game& game) {
  // Until the start-up room lands, the game opens on an empty first room.
  if (game.rooms.size() == 0) {
    RoomDef first;
    first.name = "rm_init";
    game.rooms.add(first);
  }
}

}  // namespace qv
