// The four map rooms, rooms 16 to 19 of the room order, and the rooms a fight leads to.
#pragma once

#include "engine/room.h"

namespace qv {

inline constexpr RoomId kFirstMapRoom = 16;
// Puts rm_map_1..rm_map_4 at 16..19 (replacing rooms of those names) and adds an empty room for
// each room a fight leads to that is not there yet.
void add_map_rooms(RoomOrder& rooms);
RoomDef map_room(int n);  // n = 1..4

}  // namespace qv
