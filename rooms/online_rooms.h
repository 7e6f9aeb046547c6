// The rooms of hosting: the server list's hosting half and the hosting device's status room.
#pragma once

#include "engine/room.h"

namespace qv {

// Fills rm_server_list and rm_server in the room order.
void add_online_rooms(RoomOrder& rooms);

}  // namespace qv
