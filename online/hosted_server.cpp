/*
 * Runs a GameServer inside the status room, on the listener whose number the globals hold. Network
 * events and frame steps are passed on to it, and the drawing reads its state. If it could not
 * start, those handlers do nothing.
 */
#include "online/hosted_server.h"

#include "core/game.h"
#include "core/room_numbers.h"
#include "core/save_file.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "online/status_screen.h"

namespace qv {
namespace {

constexpr std::string_view kTag = "server";

}  // namespace

void HostedServer::on_create() {
  Globals& g = this->g();
  ServerSettings s;
  s.max_players = static_cast<int>(g.maxplayers);
  s.arenas = static_cast<int>(g.maxarenas);
  s.official = g.servoficial == 1;
  s.save_path = save_file_path(game());
  s.game_version = static_cast<int>(g.gameversion);
  auto server = std::make_unique<GameServer>(game().tcp, s);
  // server_ is filled only after a successful start, so a non-null server_ means a running server
  // everywhere else in the class.
  if (!server->start_on(static_cast<SocketId>(g.server))) {
    log_error(kTag, "the status room has no server to run: host from the server list");
    return;
  }
  server_ = std::move(server);
  world().set_async_owner(AsyncKind::Network, this);
}

// Destroy, clean-up and game end all lead here, and the first call does the work. The boss record
// is saved while the server still exists, and network events are turned away before it is
// destroyed.
void HostedServer::stop() {
  if (!server_) return;
  server_->save_boss_record();
  world().set_async_owner(AsyncKind::Network, nullptr);
  server_.reset();
}

void HostedServer::on_async(const AsyncEvent& event) {
  if (server_) server_->handle(event);
}

void HostedServer::on_begin_step() {
  world().audio().stop_all();  // the hosting device stays silent
}

void HostedServer::on_step() {
  if (server_) server_->step();
}

void HostedServer::on_draw() {
  Renderer* r = world().renderer();
  if (!r || !server_ || world().room() != room::rm_server) return;
  draw_status_screen(*r, *server_, g().servoficial == 1);
}

}  // namespace qv
