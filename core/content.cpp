// The list of everything the game registers: object types, then rooms in room order.
#include "core/android_control.h"
#include "core/fighter_data.h"
#include "core/game.h"
#include "core/startup.h"
#include "rooms/room_order.h"

namespace qv {

void register_content(Game& game) {
  register_startup_types(game);
  register_fighter_objects(game);
  register_android_control(game);
  register_rooms(game);
}

}  // namespace qv
