// The ways into hosting: the server list's LAN host button and the dedicated host mode's
// watcher, which has no picture and acts on the O key alone.
#pragma once

#include "core/game.h"

namespace qv {

// o_button_create_private_server: on a release over it, the click sound and the LAN host.
// No gate: it takes clicks also while global.usemenu is 0.
class CreateLanServerButton final : public GameBehaviour {
 public:
  void on_create() override;
  void on_press(const Touch&) override;
  void on_release(const Touch&) override;
  void on_release_anywhere(const Touch&) override;
  void on_draw() override;

 private:
  std::string caption_;  // fixed at creation, in the game's language
};

// o_menu_server: the O key opens the dedicated host mode's prompts with the build's access
// code; a build without one ignores the key.
class DedicatedHostWatcher final : public GameBehaviour {
 public:
  void on_step() override;
};

}  // namespace qv
