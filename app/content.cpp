// The list of everything the game registers: object types, then rooms in room order.
#include "app/content.h"
#include "core/android_control.h"
#include "core/effects/backgrounds.h"
#include "core/effects/dust.h"
#include "core/fighter/default_hooks.h"
#include "core/fighter/family.h"
#include "core/fighter/player_step.h"
#include "core/fighter_data.h"
#include "core/match/control.h"
#include "core/match/neighbours.h"
#include "core/startup.h"
#include "rooms/map_rooms.h"
#include "rooms/room_order.h"
#include "roster/roster.h"

namespace qv {

void register_content(Game& game) {
  register_startup_types(game);
  register_fighter_table(game);
  register_fighter_objects(game);
  register_fighter_family(game.types);
  register_roster(game);
  register_match_types(game.types);
  register_android_control(game);
  register_backgrounds(game);
  register_dust(game.types);
  register_neighbour_stand_ins(game);
  register_rooms(game);
  add_map_rooms(game.rooms);
  install_default_fight_hooks(game);
}

}  // namespace qv
