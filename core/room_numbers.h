// Room numbers: every room of the game by its fixed number, the number being its place in the
// room order.
#pragma once

#include <array>
#include <string_view>

#include "engine/types.h"

namespace qv::room {

// Code names a room by its constant here (room::rm_menu), never by its name; the rows are in
// core/rooms.def.
enum Number : RoomId {
#define QV_ROOM(name) name,
#include "core/rooms.def"
#undef QV_ROOM
  kRoomCount
};

// The rooms' names, in number order.
inline constexpr std::array<std::string_view, kRoomCount> kNames = {
#define QV_ROOM(name) #name,
#include "core/rooms.def"
#undef QV_ROOM
};

inline constexpr int kMapCount = 4;

// The number of a room by its name (a name from outside: the command line, a test); kNone
// when no room has it.
constexpr RoomId number_of(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<RoomId>(i);
  return kNone;
}

// The name of room `room`; "" for a number no room has.
constexpr std::string_view name_of(RoomId room) {
  if (room < 0 || room >= kRoomCount) return {};
  return kNames[static_cast<std::size_t>(room)];
}

// Map room 1..4's number; the map rooms follow each other.
constexpr RoomId map_room(int n) {
  return rm_map_1 + (n - 1);
}
constexpr bool is_map_room(RoomId room) {
  return room >= rm_map_1 && room <= rm_map_4;
}

static_assert(number_of("rm_init") == rm_init && number_of("rm_event") == rm_event);
static_assert(number_of("rm_map_1") == 16 && number_of("rm_map_4") == 19);
static_assert(map_room(kMapCount) == rm_map_4);
static_assert(rm_menu == rm_init + 1 && rm_char_sel == rm_menu + 1);

}  // namespace qv::room
