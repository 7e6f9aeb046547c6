/*
 * Alternates between waiting on the network until the frame's deadline and running one server
 * step, all on the calling thread.
 */
#include "server/server_loop.h"

#include <chrono>

namespace qv {

void run_server_loop(TcpService& tcp, GameServer& server, const std::atomic<bool>& stop) {
  using clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(1'000'000 / 60);
  constexpr auto kMaxLag = std::chrono::milliseconds(250);
  auto due = clock::now() + kFrame;
  while (!stop.load()) {
    for (auto now = clock::now(); now < due && !stop.load(); now = clock::now()) {
      // Rounded up, because 0.4 ms cut to 0 would make the loop spin until the deadline.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now);
      tcp.run(static_cast<int>(left.count()));
      server.handle_ready_events();
    }
    server.step();
    // Counted from the old deadline, so small delays do not add up.
    due += kFrame;
    if (clock::now() - due > kMaxLag) due = clock::now() + kFrame;
  }
}

}  // namespace qv
