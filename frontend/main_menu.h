// The main menu's seven buttons and the back button of the menu rooms.
#pragma once

#include "core/type_table.h"

namespace qv {

class World;
struct Globals;

// Adds and binds o_button_quickmatch .. o_button_servers and o_button_back.
void main_menu_types(TypeTables& tables);

// The back button's way out of `world`'s current room, after its gate and click: ends a
// running tournament, then by the room (character select, the lobby, the boss-event room,
// anywhere else).
void go_back(World& world, Globals& g);

}  // namespace qv
