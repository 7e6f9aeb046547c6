// The --dump JSON: frame, room, the game's globals and every live instance with its vars.
#pragma once

#include <functional>
#include <string>

#include "engine/json_writer.h"
#include "engine/world.h"

namespace qv {

// `write_globals` writes the members of the "globals" object.
std::string dump_world_json(World& world, const std::function<void(JsonWriter&)>& write_globals);

}  // namespace qv
