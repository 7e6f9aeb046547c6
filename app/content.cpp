// The list of everything the game registers: every area's object types, then the rooms.
#include "app/content.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/computer/opponent.h"
#include "core/core_types.h"
#include "core/game.h"
#include "core/items/seed_items.h"
#include "engine/log.h"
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
  // Every room's types and creation values, checked before the first room is entered.
  const std::vector<std::string> problems = room_problems(game.rooms, game.types);
  for (const std::string& p : problems) log_error("rooms", p);
  if (!problems.empty())
    throw std::logic_error("the rooms have " + std::to_string(problems.size()) + " fault(s)");
}

}  // namespace qv
