// The list of everything the game registers: every area's object types, then the rooms.
#include "app/content.h"
#include "core/computer/opponent.h"
#include "core/core_types.h"
#include "core/game.h"
#include "core/items/seed_items.h"
#include "frontend/front_end_types.h"
#include "online/online_types.h"
#include "rooms/map_rooms.h"
#include "rooms/menu_rooms.h"
#include "rooms/online_rooms.h"
#include "rooms/room_order.h"
#include "roster/roster.h"

namespace qv {

void register_content(Game& game) {
  register_fighter_table(game);
  install_computer_opponent(game.fight_hooks);
  install_seed_items(game.fight_hooks);
  // The areas' object types are gathered in this local table, and the install call below passes
  // them to the game's registry together. A function that adds types must therefore run before
  // install, or its types don't reach the game.
  TypeTables tables;
  core_types(tables, game.sprites);
  register_roster(game, tables);
  front_end_types(tables, game);
  online_types(tables);
  tables.install(game.types);
  register_rooms(game);
  add_map_rooms(game.rooms);
  add_menu_rooms(game.rooms);
  add_online_rooms(game.rooms);
}

}  // namespace qv
