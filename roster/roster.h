// The roster's fighters, each registering its own rows.
#pragma once

#include "engine/object_registry.h"

namespace qv {

void register_arvel(ObjectRegistry& types);  // fighter 1
// Every fighter of the roster that is built, in fighter order.
void register_roster(ObjectRegistry& types);

}  // namespace qv
