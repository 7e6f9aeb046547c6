// The 44 fighter data scripts scr_arvel_stats .. scr_rembric_stats: one routine over the table.
#pragma once

#include <string>
#include <string_view>

#include "core/fighter/fighter_lookup.h"
#include "core/fighter_record.h"

namespace qv {

class Game;

// scr_<stem>_stats(side) of fighter `fighter` (1..44): writes the side's record (global.p1...
// or global.pc...). Fighters 27..29 first set the side's display name; then all 22 fields, `obj`
// being the side's object of the fighter (object_numbers.h). When the side's character-select
// preview exists, it shows the fighter's stand pose. Life and energy are never touched. Returns
// false, writing nothing, for a fighter number the table does not have.
bool scr_fighter_stats(Game& game, int fighter, Side side);

// The same script by its name with its side as data, e.g.
// call_fighter_script(game, "scr_nerrick_stats", 2): side 1 is the player, 2 the computer, any
// other number writes nothing (and is no failure). Returns false, writing nothing, when no
// fighter has that script.
bool call_fighter_script(Game& game, std::string_view script, int side);

// "scr_nerrick_stats" for 40; empty for a fighter the table does not have.
std::string fighter_script_name(const FighterLookup& fighters, int fighter);
// 40 for "scr_nerrick_stats"; 0 when no fighter has that script.
int fighter_of_script(const FighterLookup& fighters, std::string_view script);

}  // namespace qv
