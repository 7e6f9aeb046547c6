// The list of everything the game registers: every area's object types, then the rooms.
#include "core/core_types.h"
#include "core/fighter/default_hooks.h"
#include "core/game.h"
#include "rooms/map_rooms.h"
#include "rooms/room_order.h"
#include "roster/roster.h"

namespace qv {

void register_content(Game& game) {
  TypeTables tables;
  core_types(tables, game.sprites);
  register_roster(tables);
  tables.install(game.types);
  register_rooms(game);
  add_map_rooms(game.rooms);
  install_default_fight_hooks(game);
}

}  // namespace qv
