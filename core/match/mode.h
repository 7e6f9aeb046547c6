// Which kind of match is running, asked afresh every time (nothing is cached).
#pragma once

#include "core/fighter/fight_types.h"
#include "engine/world.h"

namespace qv {

// An online match: a client is connected and no boss event runs.
inline bool is_online_match(const World& w) {
  return w.exists(obj::o_client) && !w.exists(obj::o_event);
}

}  // namespace qv
