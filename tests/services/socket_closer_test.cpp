// The socket closer: every descriptor handed over is closed, on its thread, at once past its
// bound, or when it goes; the peer of each sees the end.
#include "engine/net/socket_closer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace qv {
namespace {

// True once the peer end reads as ended (0 bytes), polling for up to `ms`.
bool peer_sees_end(int fd, int ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    char byte = 0;
    if (::recv(fd, &byte, 1, MSG_DONTWAIT) == 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(SocketCloser, EverySocketHandedOverEndsForItsPeer) {
  struct Case {
    const char* what;
    std::size_t max_waiting;
    bool closer_goes_first;  // destroyed right after the last hand-over
    int wait_ms;             // how long a peer may wait for its end
  };
  const Case cases[] = {
      // what                                  bound  goes   wait
      {"closed on the closer's thread", 256, false, 2000},
      {"more than may wait: some close at once", 3, false, 2000},
      {"no waiting allowed: all close at once", 0, false, 0},
      {"the closer goes: what waits is closed", 256, true, 0},
  };
  constexpr int kSockets = 200;
  for (const Case& c : cases) {
    auto closer = std::make_unique<SocketCloser>(c.max_waiting);
    std::vector<std::array<int, 2>> pairs(kSockets);
    for (auto& p : pairs) {
      ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, p.data()), 0);
      closer->close(p[0]);
    }
    closer->close(-1);  // ignored
    if (c.closer_goes_first) closer.reset();
    int ended = 0;
    for (auto& p : pairs) {
      ended += peer_sees_end(p[1], c.wait_ms) ? 1 : 0;
      ::close(p[1]);
    }
    EXPECT_EQ(ended, kSockets) << c.what;
  }
}

}  // namespace
}  // namespace qv
