// The four map rooms' contents: floors, spawn markers, the on-screen keys and the controller.
#pragma once

#include "engine/room.h"

namespace qv {

// Fills rm_map_1..rm_map_4 (rooms 16 to 19 of the room order) with their contents.
void add_map_rooms(RoomOrder& rooms);
RoomDef map_room(int n);  // n = 1..4

}  // namespace qv
