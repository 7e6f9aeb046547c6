// The pieces every menu room is made of: the menu background and config, the title, the back
// button. Shared by the room files of the front end.
#pragma once

#include <string>

#include "engine/room.h"

namespace qv::menu_room {

inline constexpr double kCentre = 400;  // the menus' view is 800 by 400

// A menu room: the menu background and the menu config object (its name comes from the slot
// it fills).
RoomDef make();
// The room title (a text key) on the title line.
void add_title(RoomDef& r, const char* key);
// The back button, top left.
void add_back(RoomDef& r);

}  // namespace qv::menu_room
