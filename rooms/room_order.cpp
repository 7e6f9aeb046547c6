#include "rooms/room_order.h"

#include "core/fighter/fight_types.h"
#include "core/game.h"

namespace qv {

void register_rooms(Game& game) {
  for (std::string_view name : kRoomOrder) {
    RoomDef room;
    room.name = std::string(name);
    room.view = RoomView{0, 0, 800, 400};
    // The advert controller lives all game long from the start room on, so that every
    // knock-out finds it.
    if (name == "rm_init") {
      room.instances.push_back({obj::kInit, 0, 0, {}});
      room.instances.push_back({obj::o_ads_controller, 0, 0, {}});
    }
    // The way on from every lost or quit fight.
    if (name == "rm_showad") room.instances.push_back({obj::kAdBreak, 0, 0, {}});
    game.rooms.add(std::move(room));
  }
}

}  // namespace qv
