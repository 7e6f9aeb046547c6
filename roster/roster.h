// The roster: every fighter's data row and the definitions of the fighters that are built.
#pragma once

#include <span>

#include "core/fighter/fighter_def.h"

namespace qv {

class Game;

extern const FighterDef kArvel;  // fighter 1

// The built fighters, in fighter order: a new fighter's file adds one line here.
std::span<const FighterDef* const> built_fighters();

// Hands the data table of every fighter to game.fighters: first, since the placeholder rows
// of every fighter's numbers are made from it.
void register_fighter_table(Game& game);
// Registers every built fighter's definition over its placeholders.
void register_roster(Game& game);

}  // namespace qv
