/*
 * Starts a game server on this device, either for the LAN or in dedicated mode behind an access
 * code. Both ways ask for the port and the counts, store the counts and the servoficial flag in
 * the globals, and then call scr_create_server. That function checks the values, opens the
 * listener and enters the status room, where HostedServer reads the same globals.
 */
#include "online/hosting.h"

#include <cmath>
#include <string>

#include "core/game.h"
#include "core/room_numbers.h"
#include "engine/log.h"

namespace qv {
namespace {

constexpr std::string_view kTag = "host";
constexpr std::string_view kCreateFailed = "Error creating the server.";

// The callers cast these doubles to int later, so NaN, infinity and fractions such as 2.5 are
// refused first.
bool whole_in(double v, double lo, double hi) {
  return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi;
}

std::string shown(double v) {
  return format_prompt_number(v);
}

// The counts a server hosted here can announce: the lobby sends them in one byte each.
std::string bad_host_values(double port, double players, double arenas) {
  // The first bad value decides the message, and an empty text means all three are good. Port 0 is
  // allowed: the system then picks a free port, which is why the log asks for the listener's local
  // port.
  if (!whole_in(port, 0, 65535)) return "port " + shown(port) + " is not in 0..65535";
  if (!whole_in(players, 1, 255)) return "players " + shown(players) + " is not in 1..255";
  if (!whole_in(arenas, 1, 255)) return "arenas " + shown(arenas) + " is not in 1..255";
  return {};
}

// Shared by bad values and a port that will not open: the details go to the log, the player sees a
// general box, and the game restarts.
void fail_start(Game& game, const std::string& why) {
  log_error(kTag, "cannot host a server: " + why);
  game.prompts().show_message(kCreateFailed);
  game.world.restart_game();
}

}  // namespace

bool scr_create_server(Game& game, double port, double max_players) {
  if (std::string why = bad_host_values(port, max_players, game.g.maxarenas); !why.empty()) {
    fail_start(game, why);
    return false;
  }
  SocketId listener = game.tcp.create_server(static_cast<int>(port), static_cast<int>(max_players));
  if (listener < 0) {
    fail_start(game, "port " + shown(port) + " cannot be opened");
    return false;
  }
  log_info(kTag, std::string(game.g.servoficial == 1 ? "official" : "LAN") +
                     " server listening on port " + std::to_string(game.tcp.local_port(listener)) +
                     " for " + shown(max_players) + " players in " + shown(game.g.maxarenas) +
                     " arenas");
  // Stored before the room change, since HostedServer::on_create takes the listener from this
  // global.
  game.g.server = listener;
  game.world.goto_room(room::rm_server);
  return true;
}

void host_lan_server(Game& game) {
  Prompts& p = game.prompts();
  double port = p.get_number("Port: ", kLanHostPort);
  // The answers are stored as typed and checked afterwards in scr_create_server; a bad one ends in
  // fail_start.
  game.g.maxplayers = p.get_number("Max Players: ", 10);
  game.g.maxarenas = p.get_number("Arenas: ", 5);
  game.g.servoficial = 0;
  scr_create_server(game, port, game.g.maxplayers);
}

bool access_code_matches(std::string_view typed, std::string_view code) {
  // Every byte of the longer text is looked at, so the time says nothing of the first miss.
  std::size_t n = std::max(typed.size(), code.size());
  // Unequal lengths start with a difference already set. Without it, the zeros that stand in for
  // absent bytes would let a text match a longer one ending in zero bytes.
  unsigned diff = typed.size() == code.size() ? 0u : 1u;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char a = i < typed.size() ? static_cast<unsigned char>(typed[i]) : 0;
    unsigned char b = i < code.size() ? static_cast<unsigned char>(code[i]) : 0;
    // A bit once set stays set, so a later match cannot hide an earlier miss: "abc" against "abd"
    // leaves 0x63 ^ 0x64 = 7 and fails.
    diff |= static_cast<unsigned>(a ^ b);
  }
  return diff == 0;
}

void host_dedicated_server(Game& game, std::string_view access_code) {
  Prompts& p = game.prompts();
  const std::string typed = p.get_masked_text("Password: ");
  // A build without a code asks all the same, and no text opens the mode: an empty answer
  // must not match an empty code.
  if (access_code.empty() || !access_code_matches(typed, access_code)) {
    log_info(kTag, access_code.empty()
                       ? "dedicated host mode: off in this build (no access code set)"
                       : "dedicated host mode: wrong access code");
    p.show_message("Wrong password");
    return;
  }
  double port = p.get_number("Port: ", kDedicatedHostPort);
  game.g.maxplayers = p.get_number("Players: ", 50);
  game.g.maxarenas = p.get_number("Arenas: ", 12);
  // Set before the server is created, because the log line and the status room's settings both
  // read it.
  game.g.servoficial = 1;
  scr_create_server(game, port, game.g.maxplayers);
}

}  // namespace qv
