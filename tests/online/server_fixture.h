// A game server on 127.0.0.1 in the test's own thread, and clients that speak the protocol.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "protocol/framing.h"
#include "protocol/messages.h"
#include "server/game_server.h"
#include "tests/services/tcp_test_support.h"

namespace qv::test {

// A client on a plain socket; what it receives is split into messages.
class TestClient {
 public:
  explicit TestClient(int port, int rcvbuf = 0) : peer_(port, rcvbuf) {}

  bool connected() const { return peer_.connected(); }
  void send(const Bytes& message) { write_raw(proto_frame(message)); }
  void write_raw(const Bytes& bytes) { peer_.write(bytes); }
  void close() { peer_.close(), closed_ = true; }
  // Closes with a reset (no orderly end), as a crashed or killed peer's kernel would.
  void reset() {
    linger hard{1, 0};
    ::setsockopt(peer_.fd(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close();
  }

  // Takes what has arrived, without waiting. False once the server closed the connection.
  bool read() {
    if (closed_) return false;
    if (paused_) return true;
    Bytes got;
    while (true) {
      std::size_t before = got.size();
      if (!peer_.read_some(got, 0)) {
        ended_ = true;
        break;
      }
      if (got.size() == before) break;
    }
    deframer_.feed(
        got, [&](std::span<const std::uint8_t> m) { inbox_.emplace_back(m.begin(), m.end()); });
    return !ended_;
  }
  bool ended() const { return ended_; }
  void stop_reading() { paused_ = true; }  // a peer that stalls: the server's queue fills

  std::vector<Bytes>& inbox() { return inbox_; }
  // The messages received with this id.
  std::vector<Bytes> with_id(std::uint8_t id) const {
    std::vector<Bytes> out;
    for (const Bytes& m : inbox_) {
      if (!m.empty() && m[0] == id) out.push_back(m);
    }
    return out;
  }
  int count(std::uint8_t id) const { return static_cast<int>(with_id(id).size()); }
  void clear() { inbox_.clear(); }

 private:
  static Bytes proto_frame(const Bytes& m) { return frame(m); }

  RawPeer peer_;
  proto::Deframer deframer_;
  std::vector<Bytes> inbox_;
  bool ended_ = false, closed_ = false, paused_ = false;
};

class ServerFixture : public ::testing::Test {
 protected:
  explicit ServerFixture(TcpOptions options = {}) : tcp_(options) {}

  void start(ServerSettings settings = {}) {
    settings.port = 0;
    settings.bind = "127.0.0.1";
    server_ = std::make_unique<GameServer>(tcp_, settings, [this] { return now_ms_; });
    ASSERT_TRUE(server_->start());
  }

  // A client that the server has accepted, with its first lobby info taken from its inbox.
  TestClient& connect(int rcvbuf = 0) {
    std::size_t before = server_->clients().size();
    clients_.push_back(std::make_unique<TestClient>(server_->port(), rcvbuf));
    TestClient& c = *clients_.back();
    EXPECT_TRUE(c.connected());
    EXPECT_TRUE(until([&] { return server_->clients().size() > before && c.count(101) > 0; }));
    c.clear();
    return c;
  }

  // Network turns without frames, until `done()` or `ms` pass.
  template <class Done>
  bool until(Done done, int ms = 3000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < deadline) turn(2);
    return done();
  }
  void settle(int ms = 100) {
    until([] { return false; }, ms);
  }
  // `n` frames on a fast clock: network, then the frame's timers, without waiting.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      turn(0);
      server_->step();
    }
    turn(0);
  }
  void turn(int wait_ms) {
    tcp_.run(wait_ms);
    server_->handle_ready_events();
    for (auto& c : clients_) c->read();
  }

  // Joins `c` to `arena` and waits for its answer; returns the answer's bytes.
  Bytes join(TestClient& c, int arena) {
    c.clear();
    c.send(proto::encode<proto::MsgId::JoinArena>({.arena = static_cast<std::uint8_t>(arena)}));
    EXPECT_TRUE(until([&] { return !c.inbox().empty(); }));
    Bytes answer = c.inbox().empty() ? Bytes{} : c.inbox().front();
    c.clear();
    return answer;
  }
  // Two fresh clients paired in `arena`.
  std::pair<TestClient*, TestClient*> pair_in(int arena) {
    TestClient& a = connect();
    TestClient& b = connect();
    EXPECT_EQ(join(a, arena), (Bytes{102, 1}));
    EXPECT_EQ(join(b, arena), (Bytes{102, 2}));
    return {&a, &b};
  }

  TcpService tcp_;
  std::unique_ptr<GameServer> server_;
  std::vector<std::unique_ptr<TestClient>> clients_;
  std::int64_t now_ms_ = 100000;
};

}  // namespace qv::test
