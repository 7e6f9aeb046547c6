// The dedicated host mode's way in: a watcher with no picture that acts on the O key alone
// (the server list's LAN host button is one of the online buttons' rows).
#pragma once

#include "core/game_behaviour.h"

namespace qv {

// o_menu_server: the O key opens the dedicated host mode's prompts with the build's access
// code; a build without one ignores the key.
class DedicatedHostWatcher final : public GameBehaviour {
 public:
  void on_step() override;
};

}  // namespace qv
