// The front end's rooms as data: the main menu, character select, map select, settings, the
// advert room; the tournament and shop rooms come from their own files.
#pragma once

#include "engine/room.h"

namespace qv {

// Fills the front-end rooms of the room order with their contents, numbers kept.
void add_menu_rooms(RoomOrder& rooms);

}  // namespace qv
