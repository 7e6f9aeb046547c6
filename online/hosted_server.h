// o_server: the hosting device's game server, standing in the status room rm_server. It serves
// on the listener that scr_create_server opened (global.server), steps the server every frame,
// keeps the device silent and draws the status screen.
#pragma once

#include <memory>

#include "core/game_behaviour.h"
#include "server/game_server.h"

namespace qv {

class HostedServer final : public GameBehaviour, public AsyncOwner {
 public:
  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override { stop(); }
  void on_clean_up() override { stop(); }
  void on_game_end() override { stop(); }

  // Network events of the whole game while this server runs: a hosting device never plays.
  void on_async(const AsyncEvent& event) override;

  // nullptr when there was no listener to serve on.
  const GameServer* server() const { return server_.get(); }

 private:
  void stop();
  std::unique_ptr<GameServer> server_;
};

}  // namespace qv
