// Joining a game server from the game: the connect script and the servers' fixed ports.
#pragma once

#include <string>
#include <string_view>

#include "core/game_behaviour.h"

namespace qv {

inline constexpr int kOfficialServerPort = 8303;
inline constexpr int kSecondServerPort = 8304;

// The box for a server that will not take us: refused, timed out, or closed before its lobby.
inline constexpr std::string_view kServerClosed = "Server full or closed. Please try again later.";

// Connects to `host`:`port` and waits for the answer (the connect time-out at most). Without
// a network: the message box and the player stays. A refused or timed-out connection: the
// message box "Server full or closed. Please try again later." and a game restart. Otherwise
// creates o_client and goes to character select. True when connected.
bool scr_connect_to_server(Game& game, const std::string& host, double port);

}  // namespace qv
