// The core's object types: the match, the fighter family, effects and start-up.
#pragma once

#include "core/type_table.h"

namespace qv {

class SpriteTable;

// Adds the core's rows and binds its behaviour classes.
void core_types(TypeTables& tables, const SpriteTable& sprites);

}  // namespace qv
