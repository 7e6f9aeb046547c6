// The tournament's rooms as data: the size choice and the three bracket rooms.
#pragma once

#include "engine/room.h"

namespace qv {

void add_tournament_rooms(RoomOrder& rooms);

}  // namespace qv
