#include "rooms/room_order.h"

#include "core/game.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "engine/assert.h"
#include "frontend/front_end_numbers.h"

namespace qv {

void register_rooms(Game& game) {
  for (RoomId number = 0; number < room::kRoomCount; ++number) {
    RoomDef room;
    room.name = std::string(room::name_of(number));
    room.view = RoomView{0, 0, 800, 400};
    // The advert controller lives all game long from the start room on, so that every
    // knock-out finds it.
    if (number == room::rm_init) {
      room.instances.push_back({obj::o_init, 0, 0, {}});
      room.instances.push_back({obj::o_ads_controller, 0, 0, {}});
    }
    // The way on from every lost or quit fight.
    if (number == room::rm_showad) room.instances.push_back({obj::o_adbreak_int, 0, 0, {}});
    [[maybe_unused]] const RoomId added = game.rooms.add(std::move(room));
    QV_ASSERT(added == number, "a room added out of its order");
  }
}

}  // namespace qv
