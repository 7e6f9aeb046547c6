// TCP service under hostile peers on 127.0.0.1: per-call budgets, the event queue bound, accept
// caps, flood limits, rate-limited logs, fairness among streamers and memory under a flood.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/log.h"
#include "engine/net/tcp_service.h"
#include "tests/services/tcp_flood_peers.h"
#include "tests/services/tcp_test_support.h"

namespace qv {
namespace {

using test::Bytes;
using test::count_of;
using test::frame;
using test::pump;
using test::RawPeer;
using test::Server;

// Sets both flood limits to zero, which the tests here use to mean no limit, so a peer can send
// thousands of frames without being dropped for it. Everything else keeps its default until the
// test overrides it.
TcpOptions no_flood_limit() {
  TcpOptions o;
  o.flood_messages_per_second = 0;
  o.flood_bytes_per_second = 0;
  return o;
}

// Counts occurrences rather than lines: text that holds the needle twice in one line counts as
// two. Pass a phrase that a log line holds once.
int lines_with(const LogCapture& log, const std::string& needle) {
  int n = 0;
  for (std::size_t at = log.text().find(needle); at != std::string::npos;
       at = log.text().find(needle, at + 1))
    ++n;
  return n;
}

// Each case makes a different budget the tight one and checks both halves of the promise: no call
// goes over, and what was held back arrives later, complete and in order.
TEST(TcpBounds, OneCallRaisesNoMoreThanItsEventAndByteBudgetsAllowAndLosesNothing) {
  struct Case {
    // A frame is a two-byte length plus the message. In the first case 6000 frames of 3 bytes are
    // 18000 bytes, far below 1 MiB, so the limit of 100 events binds. In the second a frame is
    // 1002 bytes and 4096 bytes hold four whole ones; with one begun earlier that makes five.
    std::size_t message_size, messages, poll_events, poll_bytes, most_per_call;
  };
  // Bytes read in a call can complete at most one frame begun in an earlier call.
  const Case cases[] = {
      // size  count  events  bytes    most
      {1, 6000, 100, 1 << 20, 100},
      {1000, 60, 4096, 4096, 5},
  };
  for (const Case& c : cases) {
    TcpOptions o = no_flood_limit();
    o.poll_events = c.poll_events;
    o.poll_bytes = c.poll_bytes;
    Server server(8, o);
    RawPeer peer(server.port);
    SocketId s = server.accept();
    ASSERT_GT(s, 0);
    Bytes all;
    for (std::size_t i = 0; i < c.messages; ++i) {
      // Message i is filled with the low byte of i, so a lost or swapped message shows up in the
      // comparison at the end. The values repeat after 256 messages.
      Bytes one = frame(Bytes(c.message_size, static_cast<std::uint8_t>(i)));
      all.insert(all.end(), one.begin(), one.end());
    }
    ASSERT_TRUE(peer.write(all));
    ::usleep(50000);  // everything is waiting in the socket before the first call
    std::size_t most = 0, got = 0;
    std::vector<Bytes> received;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns lost messages into a failed count below instead of a test that hangs.
    while (received.size() < c.messages && std::chrono::steady_clock::now() < deadline) {
      std::size_t in_call = 0;
      for (NetEvent& e : server.tcp.poll(1)) {
        // The Data events alone are counted against the limit; other events pass by.
        if (e.event.net_type != NetEventType::Data) continue;
        ++in_call;
        received.push_back(test::event_bytes(e));
      }
      most = std::max(most, in_call);
      got += in_call;
    }
    EXPECT_LE(most, c.most_per_call) << c.message_size;
    ASSERT_EQ(received.size(), c.messages) << c.message_size;
    for (std::size_t i = 0; i < c.messages; ++i)
      ASSERT_EQ(received[i], Bytes(c.message_size, static_cast<std::uint8_t>(i))) << i;
  }
}

TEST(TcpBounds, ReadingPausesWhileTheQueueIsFullAndGoesOnOnceItIsTaken) {
  TcpOptions o = no_flood_limit();
  // The bound is far below the 500 frames sent, so most of them have to wait in the socket while
  // nobody takes events.
  o.event_queue_limit = 50;
  Server server(8, o);
  RawPeer peer(server.port);
  SocketId s = server.accept();
  ASSERT_GT(s, 0);
  ASSERT_TRUE(peer.write(test::one_byte_frames(500)));
  ::usleep(50000);
  // A caller that runs the service but takes nothing: the queue stops at its bound.
  for (int i = 0; i < 20; ++i) server.tcp.run(5);
  int queued = 0;
  while (server.tcp.next_event()) ++queued;
  // Exactly the bound: fewer would mean that reading paused too early, more that the queue outgrew
  // its limit.
  EXPECT_EQ(queued, 50);
  // Taken, the queue fills again from where reading stopped.
  int more = 0;
  for (int i = 0; i < 200 && queued + more < 500; ++i) {
    server.tcp.run(5);
    while (auto e = server.tcp.next_event()) {
      // Frame i carries the low byte of i, so the running total gives the expected value. The
      // first event after the 50 must hold 50, and event 256 holds 0 again. A frame lost or
      // repeated at the pause would shift all later values.
      EXPECT_EQ(test::event_bytes(*e), Bytes{static_cast<std::uint8_t>(queued + more)});
      ++more;
    }
  }
  EXPECT_EQ(queued + more, 500);
}

// The system completes a TCP handshake before the server accepts, so all 20 peers can be connected
// while the service has not yet run. With a cap of 4 it takes at least five calls to accept them.
TEST(TcpBounds, OneCallAcceptsAtMostItsCapAndTheRestComeLater) {
  TcpOptions o;
  o.poll_accepts = 4;
  Server server(64, o);
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (int i = 0; i < 20; ++i) {
    peers.push_back(std::make_unique<RawPeer>(server.port));
    ASSERT_TRUE(peers.back()->connected());
  }
  ::usleep(50000);
  int connects = 0, most = 0;
  for (int i = 0; i < 200 && connects < 20; ++i) {
    int in_call = 0;
    for (NetEvent& e : server.tcp.poll(5))
      if (e.event.net_type == NetEventType::Connect) ++in_call;
    // The total shows that no connection is lost to the cap, the maximum that no single call
    // exceeds it.
    connects += in_call;
    most = std::max(most, in_call);
  }
  EXPECT_EQ(connects, 20);
  EXPECT_LE(most, 4);
  EXPECT_EQ(server.tcp.client_count(server.id), 20);
}

// Each case sets one limit and leaves the other at zero, so the drop can be put down to the limit
// named in the case. The floods are well past it: 1000 messages against 200 a second, and 60
// messages of 1000 bytes against 20000 bytes a second.
TEST(TcpBounds, APeerPastAFloodLimitIsDroppedWithOneLogLineAndOthersStay) {
  struct Case {
    const char* what;
    int messages_per_second;
    std::size_t bytes_per_second, message_size, messages;
  };
  const Case cases[] = {
      // what          msg/s  bytes/s  size  count
      {"messages", 200, 0, 1, 1000},
      {"bytes", 0, 20000, 1000, 60},
  };
  for (const Case& c : cases) {
    TcpOptions o;
    o.flood_messages_per_second = c.messages_per_second;
    o.flood_bytes_per_second = c.bytes_per_second;
    Server server(8, o);
    RawPeer honest(server.port);
    // The honest peer is accepted before the flooders connect, so its socket is known and can be
    // told from theirs in the counts below.
    SocketId sh = server.accept();
    ASSERT_GT(sh, 0);
    LogCapture log;
    Bytes flood;
    for (std::size_t i = 0; i < c.messages; ++i) {
      Bytes one = frame(Bytes(c.message_size, 9));
      flood.insert(flood.end(), one.begin(), one.end());
    }
    // Two flooders within one second: both dropped, one log line.
    RawPeer a(server.port), b(server.port);
    // Both bursts are written before the server is polled again, so the two limits trip close
    // together and the second drop falls into the time covered by the first log line.
    a.write(flood);
    b.write(flood);
    pump(server.tcp, server.got,
         [&] { return count_of(server.got, NetEventType::Disconnect) >= 2; });
    EXPECT_EQ(count_of(server.got, NetEventType::Disconnect), 2) << c.what;
    EXPECT_EQ(count_of(server.got, NetEventType::Disconnect, sh), 0) << c.what;
    EXPECT_EQ(lines_with(log, "flood"), 1) << c.what << ": " << log.text();
    EXPECT_TRUE(a.sees_end(2000) && b.sees_end(2000)) << c.what;

    // Staying open is not enough: the honest peer must still get a message through after the two
    // drops.
    ASSERT_TRUE(honest.write(frame({1, 2})));
    pump(server.tcp, server.got, [&] { return !server.data_of(sh).empty(); });
    EXPECT_EQ(server.data_of(sh), std::vector<Bytes>{(Bytes{1, 2})}) << c.what;
    EXPECT_TRUE(server.tcp.is_open(sh));
  }
}

// Our own connection goes to our own server: its reader bounds its work per frame instead.
TEST(TcpBounds, AConnectionWeOpenedIsNotJudgedByTheFloodLimits) {
  TcpOptions o;
  o.flood_messages_per_second = 50;
  o.flood_bytes_per_second = 2000;
  Server server(8, o);
  TcpService client(o);
  SocketId c = client.connect("127.0.0.1", server.port);
  std::vector<NetEvent> got;
  ASSERT_TRUE(pump(client, got, [&] { return count_of(got, NetEventType::NonBlockingConnect); }));
  SocketId s = server.accept();
  ASSERT_GT(s, 0);
  for (int i = 0; i < 400; ++i) server.tcp.send(s, Bytes(20, static_cast<std::uint8_t>(i)));
  server.tcp.run(0);
  ASSERT_TRUE(pump(client, got, [&] { return count_of(got, NetEventType::Data, c) == 400; }));
  EXPECT_EQ(count_of(got, NetEventType::Disconnect), 0);
  EXPECT_TRUE(client.is_open(c));
}

// One address holds only its share of a server and makes new connections only so fast; the
// others come in all the same. An IPv6 address counts by its /64.
TEST(TcpBounds, EachAddressHasItsOwnBudgetOfConnections) {
  Server server(64);
  ASSERT_TRUE(server.tcp.set_address_limits(
      server.id, {.max_open = 3, .connects_per_second = 0.001, .connect_burst = 5}));
  LogCapture log;
  std::vector<std::unique_ptr<RawPeer>> flood;
  for (int i = 0; i < 10; ++i) flood.push_back(std::make_unique<RawPeer>(server.port));
  test::settle(server.tcp, server.got, 300);
  EXPECT_EQ(server.tcp.client_count(server.id), 3) << "at most 3 at once from 127.0.0.1";
  std::vector<std::unique_ptr<RawPeer>> honest;
  for (int i = 0; i < 3; ++i)
    honest.push_back(std::make_unique<RawPeer>(server.port, 0, 0, "127.0.0.2"));
  test::settle(server.tcp, server.got, 300);
  EXPECT_EQ(server.tcp.client_count(server.id), 6);
  EXPECT_EQ(count_of(server.got, NetEventType::Connect), 6);
  EXPECT_EQ(lines_with(log, "budget of new connections from 127.0.0.1"), 1) << log.text();
  // Closing frees a place, but the burst of 5 is spent: two more, then none for a long while.
  for (int k = 0; k < 3; ++k) {
    SocketId first = server.got[server.next_connect++].event.socket;
    server.tcp.close(first);
    flood.push_back(std::make_unique<RawPeer>(server.port));
    test::settle(server.tcp, server.got, 150);
  }
  EXPECT_EQ(count_of(server.got, NetEventType::Connect), 8);

  struct Key {
    const char* address;
    const char* key;
  };
  const Key keys[] = {
      {"127.0.0.1", "127.0.0.1"},
      {"::ffff:10.1.2.3", "10.1.2.3"},
      {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
      {"2001:db8:1:2:ffff::1", "2001:db8:1:2::/64"},
      {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
      {"not an address", "not an address"},
  };
  for (const Key& k : keys) EXPECT_EQ(address_budget_key(k.address), k.key) << k.address;
}

// One client fills the server, so the ten that follow are all turned away. They share a single log
// line.
TEST(TcpBounds, RefusedConnectionsAreLoggedRateLimited) {
  Server server(1);
  RawPeer first(server.port);
  ASSERT_GT(server.accept(), 0);
  LogCapture log;
  std::vector<std::unique_ptr<RawPeer>> extra;
  for (int i = 0; i < 10; ++i) extra.push_back(std::make_unique<RawPeer>(server.port));
  int ended = 0;
  for (int i = 0; i < 200 && ended < 10; ++i) {
    test::settle(server.tcp, server.got, 5);
    // Counted afresh in each round, because all the peers are asked again; adding up over the
    // rounds would count an ended peer more than once.
    ended = 0;
    for (auto& p : extra) ended += p->sees_end(1) ? 1 : 0;
  }
  EXPECT_EQ(ended, 10);
  EXPECT_EQ(lines_with(log, "the server is full"), 1) << log.text();
  EXPECT_EQ(server.tcp.client_count(server.id), 1);
}

int open_descriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}

// The sockets of dropped and refused peers are closed on a thread of their own; none of them
// may stay open once the peers are gone, or a flood of them would use up the descriptors.
TEST(TcpBounds, DroppedAndRefusedPeersLeaveNoSocketOpen) {
  TcpOptions o;
  o.flood_messages_per_second = 100;
  Server server(2, o);
  const int before = open_descriptors();
  for (int round = 0; round < 4; ++round) {
    std::vector<std::unique_ptr<RawPeer>> peers;  // two are dropped for flooding, six refused
    for (int i = 0; i < 8; ++i) {
      peers.push_back(std::make_unique<RawPeer>(server.port));
      peers.back()->write(test::one_byte_frames(400));
    }
    int ended = 0;
    for (int i = 0; i < 300 && ended < 8; ++i) {
      test::settle(server.tcp, server.got, 5);
      ended = 0;
      for (auto& p : peers) ended += p->sees_end(1) ? 1 : 0;
    }
    ASSERT_EQ(ended, 8) << "round " << round;
  }
  int now = open_descriptors();
  for (int i = 0; i < 200 && now != before; ++i) {
    test::settle(server.tcp, server.got, 10);
    now = open_descriptors();
  }
  EXPECT_EQ(now, before);
  EXPECT_EQ(count_of(server.got, NetEventType::Disconnect), 8);
  EXPECT_EQ(server.tcp.client_count(server.id), 0);
}

TEST(TcpBounds, AnHonestClientKeepsBeingServedAmongTwentyStreamers) {
  TcpOptions o = no_flood_limit();  // fairness alone: nobody is dropped
  o.poll_events = 512;              // short calls, for many pings under the sanitizer
  Server server(32, o);
  // The pinger connects before the streamers, because its constructor takes the socket from the
  // Connect events it sees and would otherwise pick up a streamer's.
  test::HonestPinger honest(server.tcp, server.port);
  ASSERT_GT(honest.socket(), 0);
  std::vector<std::unique_ptr<test::Streamer>> streamers;
  for (int i = 0; i < 20; ++i)
    streamers.push_back(std::make_unique<test::Streamer>(server.port, test::one_byte_frames(4096)));
  test::PollFigures f = test::run_server(server.tcp, 1500, honest.hooks());
  std::size_t streamed = 0;
  for (auto& s : streamers) {
    // stop() joins the sending thread, so the byte count and the dropped flag read next are final.
    // The server is no longer polled here; the short send timeout is what lets a blocked sender
    // notice the stop.
    s->stop();
    streamed += s->bytes_sent();
    EXPECT_FALSE(s->dropped());
  }
  std::printf("streamers: %zu KiB in, %ld polls, longest %.2f ms; %d replies, longest %.2f ms\n",
              streamed / 1024, f.polls, f.longest_poll_ms, honest.replies(),
              honest.longest_wait_ms());
  // More than 100 Data events per poll on average. Without such a load the ping figures below
  // would say nothing about fairness.
  EXPECT_GT(f.data_events, 100 * f.polls);       // the streamers filled the calls
  EXPECT_LE(f.most_events, o.poll_events + 20);  // Data within budget, and the Connects
  EXPECT_GT(honest.replies(), 20);
  // A ping needs one poll to reach the server and one more when it arrives mid-poll.
  EXPECT_LE(honest.most_polls_waited(), 3);
}

// Runs with the default flood limits, as a real server would. Each connection sends 20000 frames
// of 3 bytes, 60000 bytes, and closes, so the server keeps facing new sockets with unread input.
TEST(TcpBounds, AClientThatConnectsFloodsAndLeavesAgainAndAgainKeepsMemoryBounded) {
  Server server(64);
  // Measured before the client thread starts, so its burst buffer is part of the growth too.
  std::size_t resident_before = test::resident_bytes(), heap_before = test::heap_in_use();
  test::ConnectFloodClient client(server.port, 20000);
  test::PollFigures f = test::run_server(server.tcp, 2000);
  client.stop();
  auto growth = [](std::size_t before, std::size_t peak) { return peak - std::min(before, peak); };
  std::printf(
      "flood: %d connections, %ld polls, longest %.2f ms, resident +%zu KiB, heap +%zu KiB\n",
      client.connections(), f.polls, f.longest_poll_ms,
      growth(resident_before, f.peak_resident) / 1024, growth(heap_before, f.peak_heap) / 1024);
  EXPECT_GT(client.connections(), 1);
  EXPECT_GT(f.connects, 1);
  // The event budget is for Data; the extra room is one accept cap for Connects and one for
  // Disconnects.
  EXPECT_LE(f.most_events, TcpOptions{}.poll_events + 2 * TcpOptions{}.poll_accepts);
  // The limit is 64 MiB. growth() yields zero when the peak is below the starting value, since the
  // unsigned subtraction would otherwise wrap to a huge number.
  EXPECT_LT(growth(heap_before, f.peak_heap), 64u << 20);
#if !defined(QV_TEST_UNDER_ASAN)
  EXPECT_LT(growth(resident_before, f.peak_resident), 64u << 20);
#endif
}

}  // namespace
}  // namespace qv
