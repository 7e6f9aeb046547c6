// The settings room's four buttons: controls layout, difficulty, fast graphics and music.
// Each click steps its setting, writes it to the save file at once and the caption follows.
#pragma once

#include "core/type_table.h"

namespace qv {

class World;

// Adds and binds o_button_controles, o_button_difficulty, o_button_apsurface and
// o_button_volmusica.
void settings_types(TypeTables& tables);

// The drawing surface's state; a world without a renderer counts as surface off.
bool surface_on(World& world);

}  // namespace qv
