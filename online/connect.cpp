/*
 * Opens a connection to a game server and holds the game in a loop until the socket answers or a
 * deadline passes. On success the socket number goes into the globals, where o_client finds it,
 * and the game moves to character select. A missing network leaves the player where they are,
 * while any other failure restarts the game.
 */
#include "online/connect.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/game.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "engine/log.h"

namespace qv {
namespace {

constexpr std::string_view kTag = "client";
constexpr std::string_view kNoNetwork = "Please check your internet connection and try again.";

bool is_loopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

bool scr_connect_to_server(Game& game, const std::string& host, double port) {
  // A server on this very device needs no network.
  if (!is_loopback(host) && !device_online()) {
    game.prompts().show_message(kNoNetwork);
    return false;
  }
  SocketId s = -1;
  bool connected = false;
  // The port comes as a double, so it must be finite, whole and in range before the cast. A bad
  // port or empty host leaves s at -1, skips the wait and ends like a refused connection.
  if (std::isfinite(port) && port == std::floor(port) && port >= 1 && port <= 65535 &&
      !host.empty()) {
    s = game.tcp.connect(host, static_cast<int>(port));
  }
  // The connect is waited for, as a blocking connect would: the time-out bounds the wait.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(std::max(game.connect_timeout_ms, 0) + 1000);
  // The deadline is the configured time-out plus one second: 4000 ms gives 5 seconds in all. A
  // negative setting counts as 0.
  while (s > 0 && std::chrono::steady_clock::now() < deadline) {
    game.tcp.run(10);
    bool answered = false;
    while (auto ev = game.tcp.next_event()) {
      const AsyncEvent& e = ev->event;
      if (e.socket == s && (e.net_type == NetEventType::NonBlockingConnect ||
                            e.net_type == NetEventType::Disconnect)) {
        connected = e.net_type == NetEventType::NonBlockingConnect && e.succeeded;
        answered = true;
        break;  // what the server sends next waits for the client
      }
      log_debug(kTag, "a network event of another socket while connecting: dropped");
    }
    if (answered) break;
  }
  if (!connected) {
    if (s > 0) game.tcp.close(s);
    log_warn(kTag, "cannot connect to " + host + ":" + format_prompt_number(port));
    game.prompts().show_message(kServerClosed);
    game.world.restart_game();
    return false;
  }
  log_info(kTag, "connected to " + host + ":" + format_prompt_number(port));
  // Must be set before o_client exists, because the client sends on, filters by and closes the
  // socket named here.
  game.g.clientsocket = s;
  game.world.create(obj::o_client, 0, 0);
  game.world.goto_room(room::rm_char_sel);
  return true;
}

}  // namespace qv
