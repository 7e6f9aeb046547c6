// TCP service on 127.0.0.1: framing, limits, connects, disconnects and stalled readers.
#include "engine/net/tcp_service.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "tests/services/tcp_test_support.h"

namespace qv {
namespace {

using test::Bytes;
using test::count_of;
using test::frame;
using test::pump;
using test::RawPeer;
using test::Server;
using test::settle;
using test::text_bytes;

// TCP keeps no message borders, so the service has to rebuild them from the length in front of
// each message. The test covers a frame spread over many reads, several frames in one write and a
// frame of the largest size.
TEST(TcpService, EachFrameIsOneDataEventHoweverItIsSplitOrJoined) {
  Server server;
  ASSERT_GT(server.id, 0);
  ASSERT_NE(server.port, 0);
  RawPeer peer(server.port);
  ASSERT_TRUE(peer.connected());
  SocketId s = server.accept();
  ASSERT_GT(s, 0);
  EXPECT_EQ(server.got.back().event.server, server.id);
  EXPECT_EQ(server.got.back().event.ip, "127.0.0.1");

  // One byte per write, with the service running between the bytes.
  for (std::uint8_t byte : frame(text_bytes("hello"))) {
    // "hello" makes a frame of seven bytes and so seven writes. The first break falls between the
    // two length bytes, so even the length arrives in halves.
    ASSERT_TRUE(peer.write({byte}));
    settle(server.tcp, server.got, 10);
  }
  // Two frames in one write, then the largest frame.
  Bytes two = frame({101, 1, 2});
  Bytes second = frame({7});
  two.insert(two.end(), second.begin(), second.end());
  ASSERT_TRUE(peer.write(two));
  // 1024 bytes is the largest message allowed; the next test shows 1025 being refused. The
  // changing pattern reveals bytes that are lost or out of place, which a constant fill would
  // hide.
  Bytes big(1024);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(peer.write(frame(big)));

  pump(server.tcp, server.got, [&] { return server.data_of(s).size() >= 4; });
  // pump() stops as soon as the fourth message is there. The extra time lets a surplus event turn
  // up before the exact count is checked.
  settle(server.tcp, server.got, 50);
  auto data = server.data_of(s);
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(data[0], text_bytes("hello"));
  EXPECT_EQ(data[1], (Bytes{101, 1, 2}));
  EXPECT_EQ(data[2], (Bytes{7}));
  EXPECT_EQ(data[3], big);
  EXPECT_EQ(count_of(server.got, NetEventType::Disconnect), 0);
}

// Covers a length one past the maximum, the largest that two bytes can hold, and zero.
TEST(TcpService, ABadFrameClosesOnlyItsOwnConnection) {
  for (int bad_length : {1025, 65535, 0}) {
    Server server;
    RawPeer bad(server.port), good(server.port);
    SocketId sb = server.accept();
    SocketId sg = server.accept();
    ASSERT_TRUE(sb > 0 && sg > 0);
    LogCapture log;
    // The length goes low byte first: 1025 is 0x0401 and is sent as 1, 4. Three bytes follow, far
    // fewer than the two large lengths announce, so the server must judge by the length alone
    // instead of waiting for the rest.
    Bytes header = {static_cast<std::uint8_t>(bad_length & 0xFF),
                    static_cast<std::uint8_t>(bad_length >> 8), 1, 2, 3};
    ASSERT_TRUE(bad.write(header));
    pump(server.tcp, server.got,
         [&] { return count_of(server.got, NetEventType::Disconnect) > 0; });
    EXPECT_EQ(count_of(server.got, NetEventType::Disconnect, sb), 1) << bad_length;
    // One line a second for bad frames: the later cases are counted into the next line.
    if (bad_length == 1025) {
      EXPECT_TRUE(log.contains("frame of 1025 bytes")) << log.text();
    }
    EXPECT_TRUE(bad.sees_end(2000)) << bad_length;
    EXPECT_FALSE(server.tcp.is_open(sb));

    // The second connection is used after the bad one has ended, to show that the error did not
    // spread to it or to the server.
    ASSERT_TRUE(good.write(frame({5, 6})));
    pump(server.tcp, server.got, [&] { return !server.data_of(sg).empty(); });
    EXPECT_EQ(server.data_of(sg), std::vector<Bytes>{(Bytes{5, 6})}) << bad_length;
    EXPECT_TRUE(server.data_of(sb).empty()) << bad_length;
    // Counted over all sockets, so this also rules out a Disconnect for the good peer.
    EXPECT_EQ(count_of(server.got, NetEventType::Disconnect), 1) << bad_length;
  }
}

TEST(TcpService, TheClientLimitTurnsTheExtraClientAwayWithoutCountingIt) {
  Server server(2);
  RawPeer a(server.port), b(server.port);
  SocketId sa = server.accept();
  ASSERT_GT(sa, 0);
  ASSERT_GT(server.accept(), 0);
  LogCapture log;
  RawPeer c(server.port);
  bool turned_away = false;
  // The extra client's connect can succeed at the TCP level before the server looks at it, so the
  // refusal shows as an end of the connection. The service must run for that to happen, hence the
  // alternating steps.
  for (int i = 0; i < 100 && !turned_away; ++i) {
    settle(server.tcp, server.got, 10);
    turned_away = c.sees_end(10);
  }
  EXPECT_TRUE(turned_away);
  settle(server.tcp, server.got, 100);
  // Two and not three: a client that is turned away raises no Connect, so the owner does not learn
  // of it through events.
  EXPECT_EQ(count_of(server.got, NetEventType::Connect), 2);
  EXPECT_EQ(server.tcp.client_count(server.id), 2);
  EXPECT_TRUE(log.contains("the server is full")) << log.text();

  // A place freed by a leaving client is taken by the next one.
  a.close();
  // The place becomes free once the service has noticed the loss, so the test waits for the
  // Disconnect before it connects again. The lost socket need not be closed by the owner first:
  // the count is already down to 1.
  pump(server.tcp, server.got, [&] { return count_of(server.got, NetEventType::Disconnect) > 0; });
  EXPECT_EQ(server.tcp.client_count(server.id), 1);
  RawPeer d(server.port);
  EXPECT_GT(server.accept(), 0);
  EXPECT_EQ(server.tcp.client_count(server.id), 2);
  EXPECT_EQ(count_of(server.got, NetEventType::Connect), 3);
}

// A port that was just free and is closed now.
int closed_port() {
  // Port 0 lets the system choose an unused port. Its number is read while the listener is still
  // open.
  TcpService tmp;
  SocketId s = tmp.create_server(0, 1, "127.0.0.1");
  int port = tmp.local_port(s);
  tmp.close(s);
  return port;
}

// A connect that cannot work still returns a positive id, and the failure comes later as an event
// with succeeded set to false. Callers thus have a single path for errors, whether the address is
// unusable or the peer refuses.
TEST(TcpService, ConnectToAClosedPortOrABadAddressFails) {
  TcpService tcp;
  std::vector<NetEvent> got;
  LogCapture log;
  SocketId refused = tcp.connect("127.0.0.1", closed_port());
  SocketId bad_port = tcp.connect("127.0.0.1", 70000);
  SocketId bad_host = tcp.connect("", 80);
  for (SocketId s : {refused, bad_port, bad_host}) EXPECT_GT(s, 0);
  // Waits for all three results, since they need not arrive in one poll or in the order of the
  // calls.
  pump(tcp, got, [&] { return count_of(got, NetEventType::NonBlockingConnect) == 3; });
  ASSERT_EQ(count_of(got, NetEventType::NonBlockingConnect), 3);
  for (const NetEvent& e : got) EXPECT_FALSE(e.event.succeeded) << e.event.socket;
  EXPECT_FALSE(tcp.is_open(refused));
  tcp.close(refused);  // harmless
  EXPECT_FALSE(tcp.send(refused, Bytes{1}));
  EXPECT_TRUE(log.contains("failed")) << log.text();
}

TEST(TcpService, AConnectThatGetsNoAnswerTimesOut) {
  // A listener that never accepts, with its tiny queue filled: further connects get no answer.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Zero initialisation leaves the port at 0, so bind() picks a free one; getsockname() then tells
  // which.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(fd, 0), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    // Non-blocking, because a connect that finds the queue full would otherwise hold up the test
    // itself.
    int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ::connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fillers.push_back(f);
  }
  ::usleep(50000);

  // A short timeout keeps the test quick. The 5000 ms given to pump() below are well above it, so
  // the service's own timeout ends the wait.
  TcpService tcp(TcpOptions{.connect_timeout_ms = 300});
  std::vector<NetEvent> got;
  LogCapture log;
  SocketId s = tcp.connect("127.0.0.1", port);
  // The id counts as open during the attempt, before any result is known.
  EXPECT_TRUE(tcp.is_open(s));  // still connecting
  pump(
      tcp, got, [&] { return count_of(got, NetEventType::NonBlockingConnect) > 0; }, 5000);
  ASSERT_EQ(count_of(got, NetEventType::NonBlockingConnect), 1);
  EXPECT_FALSE(got[0].event.succeeded);
  EXPECT_TRUE(log.contains("timed out after 300 ms")) << log.text();
  // The fillers and the listener stay open until here, since closing them earlier could free the
  // queue or turn the silence into a refusal.
  for (int f : fillers) ::close(f);
  ::close(fd);
}

// Two services, one listening and one connecting, as the game and its server.
struct Pair {
  // The server must listen first, because the client needs its port. The client's connect can
  // finish while the server is not being run, as the system completes the handshake, so the two
  // are pumped one after the other. If no Connect arrives, server_sock stays -1 and the tests'
  // check for a positive id fails.
  Pair() {
    server_id = server.create_server(0, 4, "127.0.0.1");
    client_sock = client.connect("127.0.0.1", server.local_port(server_id));
    pump(client, client_got,
         [&] { return count_of(client_got, NetEventType::NonBlockingConnect) > 0; });
    pump(server, server_got, [&] { return count_of(server_got, NetEventType::Connect) > 0; });
    if (!server_got.empty()) server_sock = server_got[0].event.socket;
  }
  // Runs the two services in turn for half the time each: exchange(10) gives 5 ms to the server
  // and then 5 ms to the client. What one side sends during its half can be read by the other.
  void exchange(int ms = 150) {
    settle(server, server_got, ms / 2);
    settle(client, client_got, ms / 2);
  }
  TcpService server, client;
  SocketId server_id = -1, client_sock = -1, server_sock = -1;
  std::vector<NetEvent> server_got, client_got;
};

TEST(TcpService, ConnectSendAndOurOwnCloseRaisesNothing) {
  Pair p;
  ASSERT_EQ(count_of(p.client_got, NetEventType::NonBlockingConnect), 1);
  EXPECT_TRUE(p.client_got[0].event.succeeded);
  EXPECT_EQ(p.client_got[0].event.socket, p.client_sock);
  ASSERT_GT(p.server_sock, 0);

  ByteBuffer msg(128);  // a reused buffer: only the bytes up to the position go out
  msg.write_u8(12);
  msg.write_text("hola");
  EXPECT_TRUE(p.client.send(p.client_sock, msg));
  // An empty message and one of 1025 bytes are refused through the return value alone. The
  // connection survives, as the exchange that follows shows.
  EXPECT_FALSE(p.client.send(p.client_sock, Bytes{}));
  EXPECT_FALSE(p.client.send(p.client_sock, Bytes(1025)));
  EXPECT_TRUE(p.server.send(p.server_sock, Bytes{113, 'x', 0}));
  pump(p.server, p.server_got, [&] { return count_of(p.server_got, NetEventType::Data) > 0; });
  pump(p.client, p.client_got, [&] { return count_of(p.client_got, NetEventType::Data) > 0; });
  ASSERT_EQ(count_of(p.server_got, NetEventType::Data), 1);
  // Six bytes out of a buffer of 128: the number, four letters and the zero that ends the text.
  EXPECT_EQ(test::event_bytes(p.server_got.back()), (Bytes{12, 'h', 'o', 'l', 'a', 0}));
  // The delivered buffer stands at its start, so a handler can read from it without seeking first.
  EXPECT_EQ(p.server_got.back().event.buffer->tell(), 0u);
  ASSERT_EQ(count_of(p.client_got, NetEventType::Data), 1);
  EXPECT_EQ(test::event_bytes(p.client_got.back()), (Bytes{113, 'x', 0}));

  // The client leaves: one Disconnect at the server, none at the client.
  p.client.close(p.client_sock);
  // Closing twice, or closing an id this client was not given, must have no effect, so callers
  // need not track whether a socket is already gone.
  p.client.close(p.client_sock);
  p.client.close(12345);
  pump(p.server, p.server_got,
       [&] { return count_of(p.server_got, NetEventType::Disconnect) > 0; });
  // More time after the first Disconnect, so that a second one, or one at the closing side, would
  // be seen.
  p.exchange(200);
  EXPECT_EQ(count_of(p.server_got, NetEventType::Disconnect, p.server_sock), 1);
  EXPECT_EQ(count_of(p.client_got, NetEventType::Disconnect), 0);
  EXPECT_EQ(p.server.client_count(p.server_id), 0);
  // The server closes the lost socket as the game does: no second event.
  p.server.close(p.server_sock);
  p.exchange(100);
  EXPECT_EQ(count_of(p.server_got, NetEventType::Disconnect), 1);
}

TEST(TcpService, TheServerClosingGivesTheClientOneDisconnectAfterTheLastMessage) {
  Pair p;
  ASSERT_GT(p.server_sock, 0);
  // The last messages sent right before the close (the later ones queued behind the first
  // write) still arrive, in order, then the end.
  for (std::uint8_t id : {106, 107, 108}) EXPECT_TRUE(p.server.send(p.server_sock, Bytes{id}));
  p.server.close(p.server_sock);
  EXPECT_FALSE(p.server.is_open(p.server_sock));
  // Both ends run, as each does in its own frame loop.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (count_of(p.client_got, NetEventType::Disconnect) == 0 &&
         std::chrono::steady_clock::now() < deadline)
    p.exchange(10);
  p.exchange(200);
  ASSERT_EQ(count_of(p.client_got, NetEventType::Data), 3);
  for (std::uint8_t k = 0; k < 3; ++k)
    EXPECT_EQ(test::event_bytes(p.client_got[1 + k]), Bytes{static_cast<std::uint8_t>(106 + k)});
  EXPECT_EQ(count_of(p.client_got, NetEventType::Disconnect, p.client_sock), 1);
  EXPECT_EQ(count_of(p.server_got, NetEventType::Disconnect), 0);
  EXPECT_FALSE(p.client.send(p.client_sock, Bytes{1}));
}

TEST(TcpService, ClosingASocketDropsItsEventsNotYetTaken) {
  Server server;
  RawPeer peer(server.port);
  SocketId s = server.accept();
  ASSERT_GT(s, 0);
  Bytes two = frame({1});
  Bytes second = frame({2});
  two.insert(two.end(), second.begin(), second.end());
  ASSERT_TRUE(peer.write(two));
  // Uses run() and next_event() instead of poll(), which hands over a whole batch: taking one
  // event leaves the second message with the service, as the test needs.
  std::optional<NetEvent> first;
  for (int i = 0; i < 200 && !first; ++i) {
    server.tcp.run(10);
    first = server.tcp.next_event();
  }
  ASSERT_TRUE(first);
  ASSERT_EQ(first->event.net_type, NetEventType::Data);
  ::usleep(20000);
  // Gives the second frame a chance to be read and queued, so that the close has a waiting event
  // to drop.
  server.tcp.run(0);
  server.tcp.close(s);  // as a handler would, on the first message
  server.tcp.run(20);
  // Holds for a frame that was queued before the close and for one that was still unread: neither
  // comes out, and the close itself adds no event.
  EXPECT_FALSE(server.tcp.next_event()) << "an event of a closed socket was delivered";
}

TEST(TcpService, AReaderThatStopsReadingIsDroppedAndOthersKeepFlowing) {
  TcpOptions options;
  // Small limits make the backlog build up quickly. A message of 1000 bytes is a frame of 1002, so
  // 16384 bytes hold 16 of them, on top of what the system's own buffers take.
  options.outbound_limit = 16 * 1024;
  options.send_buffer = 4096;
  Server server(8, options);
  RawPeer stalled(server.port, 4096), reader(server.port);
  SocketId ss = server.accept(), sr = server.accept();
  ASSERT_TRUE(ss > 0 && sr > 0);
  // Which raw peer got which socket depends on accept order; find out with one message.
  ASSERT_TRUE(stalled.write(frame({42})));
  pump(server.tcp, server.got,
       [&] { return !server.data_of(ss).empty() || !server.data_of(sr).empty(); });
  // From here on ss is the peer that will not read and sr the one that will.
  if (server.data_of(ss).empty()) std::swap(ss, sr);
  ASSERT_EQ(server.data_of(ss).size(), 1u);

  LogCapture log;
  Bytes message(1000, 0xAB);
  Bytes received;
  int sent_to_reader = 0;
  bool dropped = false;
  for (int i = 0; i < 4000 && !dropped; ++i) {
    // A false return is how the sender learns of the drop. The loop ends there, or after 4000
    // rounds if the backlog is not being limited.
    dropped = !server.tcp.send(ss, message);
    if (server.tcp.send(sr, message)) ++sent_to_reader;
    for (NetEvent& e : server.tcp.poll(0)) server.got.push_back(std::move(e));
    // Reading in every round keeps the live peer's own backlog low; otherwise it would run into
    // the same limit.
    reader.read_some(received, 0);
  }
  ASSERT_TRUE(dropped) << "the stalled reader was never dropped";
  EXPECT_TRUE(log.contains("stopped reading")) << log.text();
  EXPECT_FALSE(server.tcp.is_open(ss));
  EXPECT_TRUE(server.tcp.is_open(sr));
  // Everything sent to the live reader arrives.
  std::size_t want = static_cast<std::size_t>(sent_to_reader) * (message.size() + 2);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (received.size() < want && std::chrono::steady_clock::now() < deadline) {
    for (NetEvent& e : server.tcp.poll(1)) server.got.push_back(std::move(e));
    reader.read_some(received, 5);
  }
  EXPECT_EQ(received.size(), want);
  settle(server.tcp, server.got, 100);
  // Unlike a close by the owner, this drop is the service's decision, so it is reported with one
  // Disconnect.
  EXPECT_EQ(count_of(server.got, NetEventType::Disconnect, ss), 1);
  EXPECT_EQ(count_of(server.got, NetEventType::Disconnect, sr), 0);
  EXPECT_TRUE(stalled.sees_end(3000));
}

TEST(TcpService, AServerThatCannotListenSaysSo) {
  TcpService tcp;
  // Stays open through the test, which keeps its port taken for the first attempt below.
  SocketId first = tcp.create_server(0, 1, "127.0.0.1");
  LogCapture log;
  EXPECT_EQ(tcp.create_server(tcp.local_port(first), 1, "127.0.0.1"), -1);
  EXPECT_EQ(tcp.create_server(0, 1, "not an address"), -1);
  // Port numbers end at 65535, so 70000 must be refused and not cut down to 16 bits, which would
  // give 4464.
  EXPECT_EQ(tcp.create_server(70000, 1, "127.0.0.1"), -1);
  EXPECT_TRUE(log.contains("cannot listen")) << log.text();
}

}  // namespace
}  // namespace qv
