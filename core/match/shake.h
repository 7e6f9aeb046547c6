// Screen shake requests from anywhere in the fight; nothing happens without a controller.
#pragma once

#include "engine/world.h"

namespace qv {

void set_control_shake(World& w, double strength);

}  // namespace qv
