// Online play's object types: hosting, the client, the lobby and the chat.
#pragma once

#include <span>

#include "core/core_numbers.h"
#include "core/type_table.h"

namespace qv {

// Adds online play's rows and binds its behaviour classes.
void online_types(TypeTables& tables);

// Every number of online play's block by name, from the table that makes its constants.
std::span<const obj::NumberName> online_numbers();

}  // namespace qv
