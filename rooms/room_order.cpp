#include "rooms/room_order.h"

#include "core/game.h"
#include "core/object_numbers.h"

namespace qv {

void register_rooms(Game& game) {
  for (std::string_view name : kRoomOrder) {
    RoomDef room;
    room.name = std::string(name);
    room.view = RoomView{0, 0, 800, 400};
    if (name == "rm_init") room.instances.push_back({obj::kInit, 0, 0, {}});
    // The reset runs on every entry to the menu, and only there: character select must keep
    // the practice flag and the chosen fighter.
    if (name == "rm_menu") room.instances.push_back({obj::kMenuResetStats, 0, 0, {}});
    game.rooms.add(std::move(room));
  }
}

}  // namespace qv
