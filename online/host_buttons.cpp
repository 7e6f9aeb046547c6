/*
 * Checks the O key on each step and starts dedicated hosting when it is pressed.
 */
#include "online/host_buttons.h"

#include "engine/input.h"
#include "online/hosting.h"
#include "qv_build_settings.h"

namespace qv {

void DedicatedHostWatcher::on_step() {
  if (world().input().pressed(key::kO)) host_dedicated_server(game(), build::kHostAccessCode);
}

}  // namespace qv
