// The server list's ways into a server and the lobby's buttons, as rows of data.
#pragma once

#include "core/type_table.h"

namespace qv {

// Adds and binds the server list's and the lobby's buttons.
void online_button_types(TypeTables& tables);

}  // namespace qv
