#include "rooms/map_rooms.h"

#include <array>
#include <iterator>
#include <string>

#include "core/match/map_room_table.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"

namespace qv {
namespace {

// The room is wider than the widest fight view (933 px at 21:9) with room to move on both sides;
// the ground's top lies at y 540. The fighters start 240 px apart in the middle, so that the
// camera, which leads the player by a quarter of the gap, shows the opponent clear of the
// on-screen keys on a 16:9 display and still inside the view at 4:3 (533 px of view).
constexpr double kRoomW = 1600, kRoomH = 600, kGround = 540, kFloorPiece = 400;
constexpr double kP1SpawnX = 680, kPcSpawnX = 920;

// Drawn over every fight from its first frame: the pause button and the on-screen keys.
constexpr SpriteId kFightHud[] = {spr::s_button_pause, spr::s_android_buttons,
                                  spr::s_android_buttons_alpha};

}  // namespace

RoomDef map_room(int n) {
  const MapRoomRow& look = kMapRooms[static_cast<std::size_t>(n - 1)];
  RoomDef r;
  r.name = std::string(room::name_of(room::map_room(n)));
  r.width = kRoomW;
  r.height = kRoomH;
  r.background = RoomBackground{look.sky, 0, 0, look.sky_tiled};
  for (double x = 0; x < kRoomW; x += kFloorPiece) {
    RoomInstance floor{obj::o_floor, x, kGround, {{"sprite_index", double(look.floor)}}};
    r.instances.push_back(floor);
  }
  // The spawn markers must stand before the controller is created.
  r.instances.push_back({obj::o_p1_spawn, kP1SpawnX, kGround, {}});
  r.instances.push_back({obj::o_pc_spawn, kPcSpawnX, kGround, {}});
  r.instances.push_back({obj::o_android_control, 0, 0, {}});
  r.instances.push_back({obj::o_control, 0, 0, {}});
  for (SpriteId layer : look.layers) {
    if (layer != kNone) r.shows.push_back(layer);
  }
  r.shows.insert(r.shows.end(), std::begin(kFightHud), std::end(kFightHud));
  return r;
}

void add_map_rooms(RoomOrder& rooms) {
  // The room order already holds the four map rooms (numbers 16 to 19); fill them in.
  for (int n = 1; n <= room::kMapCount; ++n) rooms.fill(room::map_room(n), map_room(n));
}

}  // namespace qv
