// Online play's object types: hosting, the client, the lobby and the chat.
#pragma once

#include "core/type_table.h"

namespace qv {

// Adds online play's rows and binds its behaviour classes.
void online_types(TypeTables& tables);

}  // namespace qv
