// The room order: every room of the game (core/room_numbers.h) with its contents.
#pragma once

namespace qv {

class Game;

// Adds every room in order: the start room with o_init and the advert controller, rm_menu
// with o_menu_reset_stats, rm_showad with o_adbreak_int, the others empty (800 by 400 views) until
// the issue that builds each one replaces it (RoomOrder::replace keeps its number).
void register_rooms(Game& game);

}  // namespace qv
