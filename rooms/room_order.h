// The room order: every room of the game, its number being its place in the list.
#pragma once

#include <array>
#include <string_view>

#include "engine/types.h"

namespace qv {

class Game;

// Room numbers are fixed: map rooms travel as numbers (16..19) in globals and messages.
// A new room goes at the end.
inline constexpr std::array<std::string_view, 21> kRoomOrder = {
    "rm_init",            //  0 start room: o_init
    "rm_menu",            //  1 main menu, next after the start room
    "rm_char_sel",        //  2 character select, next after the menu (the Practice button)
    "rm_map_sel",         //  3
    "rm_tournament_sel",  //  4
    "rm_tournament_4",    //  5 tournament brackets
    "rm_tournament_8",    //  6
    "rm_tournament_16",   //  7
    "rm_settings",        //  8
    "rm_shop_sel",        //  9
    "rm_shop_char",       // 10
    "rm_shop_items",      // 11
    "rm_showad",          // 12 advert room after a lost fight
    "rm_server_list",     // 13
    "rm_server",          // 14 status room of a device hosting a server
    "rm_client",          // 15 lobby
    "rm_map_1",           // 16 map rooms
    "rm_map_2",           // 17
    "rm_map_3",           // 18
    "rm_map_4",           // 19
    "rm_event",           // 20 boss event
};

// The number of a room; a compile error for an unknown name in a constant expression.
constexpr RoomId room_number(std::string_view name) {
  for (std::size_t i = 0; i < kRoomOrder.size(); ++i) {
    if (kRoomOrder[i] == name) return static_cast<RoomId>(i);
  }
  throw "no room has this name";
}

static_assert(room_number("rm_menu") == room_number("rm_init") + 1);
static_assert(room_number("rm_char_sel") == room_number("rm_menu") + 1);
static_assert(room_number("rm_map_1") == 16 && room_number("rm_map_4") == 19);

// Adds every room in order: the start room with o_init and the advert controller, rm_showad
// with o_adbreak_int, the others empty (800 by 400 views) until their contents replace them
// (RoomOrder::replace keeps the number; menu_rooms.h, map_rooms.h).
void register_rooms(Game& game);

}  // namespace qv
