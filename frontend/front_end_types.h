// The front end's object types: the menus, shops, tournament and adverts.
#pragma once

#include <span>

#include "core/core_numbers.h"
#include "core/type_table.h"

namespace qv {

class Game;

// Adds the front end's rows, binds its behaviour classes and registers the money popup.
void front_end_types(TypeTables& tables, Game& game);

// Every number of the front end's block by name, from the table that makes its constants.
std::span<const obj::NumberName> front_end_numbers();

}  // namespace qv
