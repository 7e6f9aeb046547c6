// The world hands network events in its async phase to their owner only; a socket closed by
// the owner gets no more.
#include "engine/net/tcp_async_source.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/services/tcp_test_support.h"

namespace qv {
namespace {

struct Seen {
  std::vector<AsyncEvent> events;
  std::vector<test::Bytes> data;
  TcpService* tcp = nullptr;
};

// Closes the socket on its first message, as the game does on a version mismatch.
class Listener : public AsyncOwner {
 public:
  explicit Listener(Seen& seen) : seen_(seen) {}
  void on_async(const AsyncEvent& e) override {
    seen_.events.push_back(e);
    if (e.net_type != NetEventType::Data) return;
    auto b = e.buffer->bytes();
    seen_.data.emplace_back(b.begin(), b.end());
    seen_.tcp->close(e.socket);
  }

 private:
  Seen& seen_;
};

// An instance that would see every raw event broadcast.
class Bystander : public Behaviour {
 public:
  explicit Bystander(int& seen) : seen_(seen) {}
  void on_async(const AsyncEvent&) override { ++seen_; }

 private:
  int& seen_;
};

TEST(TcpAsyncSource, EventsReachTheirOwnerOnlyAndStopAtItsClose) {
  Seen seen;
  TcpService tcp;
  seen.tcp = &tcp;
  int bystander_saw = 0;
  ObjectRegistry types;
  ObjectType bystander;
  bystander.number = 0;
  bystander.name = "o_bystander";
  bystander.make = [&] { return std::make_unique<Bystander>(bystander_saw); };
  types.add(bystander);
  RoomOrder rooms;
  RoomDef room;
  room.name = "rm_net";
  room.instances.push_back(RoomInstance{});
  room.instances.back().type = 0;
  rooms.add(room);
  SpriteTable sprites;
  World world(types, rooms, sprites, WorldServices{});
  TcpAsyncSource source(tcp);
  world.add_async_source(&source);
  Listener owner(seen);
  world.set_async_owner(AsyncKind::Network, &owner);
  world.start();

  SocketId server = tcp.create_server(0, 4, "127.0.0.1");
  test::RawPeer peer(tcp.local_port(server));
  test::Bytes both = test::frame({1, 2});
  test::Bytes second = test::frame({3});
  both.insert(both.end(), second.begin(), second.end());
  ASSERT_TRUE(peer.write(both));
  for (int frame = 0; frame < 300 && seen.data.empty(); ++frame) {
    world.step_frame();
    ::usleep(5000);
  }
  for (int frame = 0; frame < 20; ++frame) world.step_frame();

  ASSERT_GE(seen.events.size(), 2u);
  EXPECT_EQ(seen.events[0].net_type, NetEventType::Connect);
  EXPECT_EQ(seen.data, std::vector<test::Bytes>{(test::Bytes{1, 2})});
  EXPECT_EQ(seen.events.size(), 2u) << "events after our own close";
  EXPECT_EQ(bystander_saw, 0) << "a network event broadcast to an instance";

  // Without an owner nothing reaches the instances either: the event is dropped and logged.
  world.set_async_owner(AsyncKind::Network, nullptr);
  LogCapture log;
  test::RawPeer late(tcp.local_port(server));
  for (int frame = 0; frame < 300 && !log.contains("without an owner"); ++frame) {
    world.step_frame();
    ::usleep(5000);
  }
  EXPECT_TRUE(log.contains("a network event without an owner: dropped"));
  EXPECT_EQ(bystander_saw, 0);
  world.remove_async_source(&source);
}

}  // namespace
}  // namespace qv
