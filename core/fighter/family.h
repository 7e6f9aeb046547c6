// The fighter family's rows that fighters add: main objects, and what is built.
#pragma once

#include "core/fighter/main_object.h"
#include "core/type_table.h"

namespace qv {

// A main object's row in the roster's table, bound to MainObject, which shares the row.
void register_main_object(TypeTables& types, MainObjectRow row);
// A type with a behaviour: a row without one (kNoEvents, or a test's stand-in) is not built.
bool is_built(const ObjectRegistry& types, TypeId type);

}  // namespace qv
