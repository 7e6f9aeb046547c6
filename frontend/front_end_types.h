// The front end's object types: the menus, shops, tournament and adverts.
#pragma once

#include "core/type_table.h"

namespace qv {

class Game;

// Adds the front end's rows, binds its behaviour classes and registers the money popup.
void front_end_types(TypeTables& tables, Game& game);

}  // namespace qv
