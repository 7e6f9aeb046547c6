// The map rooms, one row each: what the match controller starts there (background object and
// music) and how the room looks (its far sky, floor picture and background layers, built by
// rooms/map_rooms.cpp).
#pragma once

#include <array>

#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"

namespace qv {

struct MapRoomRow {
  RoomId room;
  TypeId background;  // the object that draws the background's nearer layers
  SoundId music;      // looped from the fight's start
  SpriteId sky;       // the room's first background layer (the far sky)
  bool sky_tiled;
  SpriteId floor;                  // the floor pieces' picture
  std::array<SpriteId, 3> layers;  // what the background object draws (kNone: fewer), painted ahead
};

// clang-format off
inline constexpr std::array<MapRoomRow, room::kMapCount> kMapRooms{{
//   room             background   music          sky                tiled  floor           layers
    {room::rm_map_1,  obj::o_bk_1, snd::sn_map_1, spr::s_bk_1a,      true,  spr::s_floor_1, {spr::s_bk_1b, spr::s_bk_1c, spr::s_bk_1}},
    {room::rm_map_2,  obj::o_bk_2, snd::sn_map_2, spr::s_bk_2a,      false, spr::s_floor_2, {spr::s_bk_2, kNone, kNone}},
    {room::rm_map_3,  obj::o_bk_4, snd::sn_map_3, spr::s_bk_clouds,  true,  spr::s_floor_3, {spr::s_bk_4b, spr::s_bk_4c, spr::s_bk_4}},
    {room::rm_map_4,  obj::o_bk_3, snd::sn_map_1, spr::s_bk_clouds,  true,  spr::s_floor_4, {spr::s_bk_3, kNone, kNone}},
}};
// clang-format on
static_assert([] {
  for (int n = 1; n <= room::kMapCount; ++n)
    if (kMapRooms[static_cast<std::size_t>(n - 1)].room != room::map_room(n)) return false;
  return true;
}());

// The row of a map room; nullptr outside the map rooms.
constexpr const MapRoomRow* map_room_row(RoomId room) {
  for (const MapRoomRow& m : kMapRooms)
    if (room == m.room) return &m;
  return nullptr;
}

}  // namespace qv
