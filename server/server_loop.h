// The dedicated server's clock: 60 frames per second, network events handled as they arrive.
#pragma once

#include <atomic>

#include "engine/net/tcp_service.h"
#include "server/game_server.h"

namespace qv {

// Runs frames at a steady 60 per second until `stop` becomes true. Between frames it waits on
// the network and handles each event at once, so a relayed message never waits for a frame.
// After a stall (a suspended process) the clock starts again instead of running the missed
// frames in a burst.
void run_server_loop(TcpService& tcp, GameServer& server, const std::atomic<bool>& stop);

}  // namespace qv
