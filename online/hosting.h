// Hosting from the game: the LAN host, the dedicated host mode and the server start they share.
#pragma once

#include <string_view>

#include "core/game_behaviour.h"

namespace qv {

inline constexpr int kLanHostPort = 8636;
inline constexpr int kDedicatedHostPort = 8303;

// Opens a listening server on `port` for at most `max_players` clients, keeps it in
// global.server and goes to the status room rm_server. A port outside 0..65535, a player or
// arena count (global.maxarenas) outside 1..255, or a port that cannot be opened: the message
// box "Error creating the server." and a game restart. True when the server is listening.
bool scr_create_server(Game& game, double port, double max_players);

// The LAN host: prompts for the port (8636), the players (10) and the arenas (5), not official.
void host_lan_server(Game& game);

// The dedicated host mode: prompts for the access code, masked, and compares it with
// `access_code`; on a match prompts for the port (8303), the players (50) and the arenas (12)
// and hosts an official server, else shows "Wrong password". An empty `access_code` means the
// mode is off: the code is asked for, and every answer is wrong.
void host_dedicated_server(Game& game, std::string_view access_code);

// Exact comparison in time independent of where the texts differ.
bool access_code_matches(std::string_view typed, std::string_view code);

}  // namespace qv
