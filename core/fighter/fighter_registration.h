// The one registration of a fighter definition: its rows derived and added to the game.
#pragma once

#include <vector>

#include "core/fighter/fighter_def.h"
#include "core/fighter/fighter_lookup.h"
#include "core/type_table.h"

namespace qv {

// The side's main object row: number and name from the number run and the data row's object,
// objcombo the side's first step, each form change's key and target object from the side.
MainObjectRow side_main_object(const FighterDef& def, const FighterRow& data, Side side);
// The side's chain: the shared steps with the side's changes applied.
std::vector<ComboStepRow> side_chain(const FighterDef& def, Side side);

// Adds the fighter's main objects, chains, intros and own objects to the roster's table and
// the definition to `fighters`, whose data table must be set. `def` must outlive the game.
void register_fighter(TypeTables& types, FighterLookup& fighters, const FighterDef& def);

}  // namespace qv
