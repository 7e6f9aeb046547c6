// Registers the fighter family: the two parents, the shared members and main-object rows.
#pragma once

#include "core/fighter/main_object.h"
#include "engine/object_registry.h"

namespace qv {

// The parents with their contact rules, the hurt states and the escape teleports.
void register_fighter_family(ObjectRegistry& types);
// A main object's type row over the placeholder of its name; the registry keeps the row.
void register_main_object(ObjectRegistry& types, MainObjectRow row);
// A type with a behaviour: rows held for fighters not built yet have none.
bool is_built(const ObjectRegistry& types, TypeId type);

}  // namespace qv
