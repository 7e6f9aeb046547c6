// The shops' rooms as data: the shop choice, the fighter shop and the item shop.
#pragma once

#include "engine/room.h"

namespace qv {

void add_shop_rooms(RoomOrder& rooms);

}  // namespace qv
