// The roster's fighters, each adding its own rows to the roster's table.
#pragma once

#include "core/type_table.h"

namespace qv {

void register_arvel(TypeTables& types);  // fighter 1
// Every fighter of the roster that is built, in fighter order, and rows marked not built for
// the records of all the others.
void register_roster(TypeTables& types);

}  // namespace qv
