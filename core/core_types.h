// The core's object types: the match, the fighter family, effects, start-up, and the rows of
// the neighbours that the match names before their own areas are built.
#pragma once

#include "core/type_table.h"

namespace qv {

class SpriteTable;

// Adds the core's rows and binds its behaviour classes.
void core_types(TypeTables& tables, const SpriteTable& sprites);

}  // namespace qv
