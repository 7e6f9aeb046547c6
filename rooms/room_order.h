// The room order: every room of the game (core/room_numbers.h) with its contents.
#pragma once

namespace qv {

class Game;

// Adds every room in order: the start room with o_init and the advert controller, rm_showad
// with o_adbreak_int, the others empty (800 by 400 views) until their contents replace them
// (RoomOrder::replace keeps the number; menu_rooms.h, map_rooms.h).
void register_rooms(Game& game);

}  // namespace qv
