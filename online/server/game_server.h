// The game server: clients, arenas, relaying, pings and the boss record, driven frame by frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/async_event.h"
#include "engine/net/tcp_service.h"
#include "online/protocol/messages.h"
#include "online/server/boss_record.h"

namespace qv {

struct ServerSettings {
  int port = 8303;        // 0 picks a free port
  int max_players = 50;   // clients at once, 1..255 (the lobby counts them in one byte)
  int arenas = 12;        // 1..255 (arena ids travel in one byte)
  bool official = false;  // offers the boss event; the status screen shows the boss lines
  std::string bind{"0.0.0.0"};
  std::string save_path{};  // the save file holding the Server section; empty: nothing is kept
  int game_version = 14;    // sent first in every lobby info
  int first_ping_frames = 60;
  int ping_period_frames = 180;
  int max_unanswered_pings = 9;  // a cycle that finds more drops the client
};

// A pure relay that never fights. Everything runs on the caller's thread: network events go to
// handle() as they arrive, and step() runs one frame's timers at 60 frames per second. Slot
// value 0 means empty: socket ids start at 1 and are never reused.
class GameServer {
 public:
  struct Arena {
    bool open = true;
    SocketId slot1 = 0;
    SocketId slot2 = 0;
  };
  static constexpr int kMaxPingMs = 1000;

  // `now_ms` is a steady clock in milliseconds, used for the ping times only.
  GameServer(TcpService& tcp, ServerSettings settings,
             std::function<std::int64_t()> now_ms = steady_now_ms);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Listens and reads the boss record; false with a log line when the port cannot be opened.
  bool start();
  // The same on a listener already open on `tcp` (the game opens it before the status room);
  // false for a socket that is not open. The server closes it when it goes.
  bool start_on(SocketId listener);
  int port() const;  // the port listened on, 0 before start()
  SocketId listener() const { return listener_; }

  // One network event; events of other sockets are ignored.
  void handle(const AsyncEvent& event);
  // Takes every event the service has ready and handles it, in order.
  void handle_ready_events();
  // The timers of one frame: the ping cycle, and the boss record's save one frame after a kill.
  void step();
  // Writes the boss record now (shutdown); true when it reached the disk or nothing is kept.
  bool save_boss_record();

  // --- what the status screen shows
  const std::vector<SocketId>& clients() const { return clients_; }  // in order of connection
  int total_players() const { return total_players_; }
  int players_waiting() const;              // arenas with exactly one slot taken
  int players_fighting() const;             // twice the arenas with both slots taken
  int ping_at(std::size_t position) const;  // ms, the last pong measured at that list position
  std::size_t ping_positions() const { return pings_.size(); }
  int boss_level() const { return boss_.level; }
  const std::array<std::string, 3>& boss_winners() const { return boss_.winners; }  // last first
  const std::vector<Arena>& arenas() const { return arenas_; }
  const ServerSettings& settings() const { return settings_; }
  std::int64_t frame() const { return frame_; }

  static std::int64_t steady_now_ms();

 private:
  struct Client {
    int unanswered = 0;  // ping cycles since the last pong
    int arena = -1;      // the arena it holds a slot in, -1 none
  };

  void on_connect(const AsyncEvent& e);
  void on_disconnect(SocketId socket, const std::string& why);
  void on_data(SocketId socket, std::span<const std::uint8_t> bytes);
  void on_message(SocketId socket, const proto::Message& m);

  void join(SocketId socket, int arena);
  void fight_over(SocketId socket);
  void free_arenas(SocketId socket);
  void remove_client(SocketId socket);
  void ping_cycle();
  void pong(SocketId socket);
  void boss_killed(const std::string& name);
  void load_boss_record();
  void begin();

  template <proto::MsgId Id>
  void send(SocketId to, const proto::RecordOf<Id>& record = {});
  template <proto::MsgId Id>
  void relay(SocketId from, const proto::RecordOf<Id>& record);
  void send_lobby_info(SocketId to);
  std::string who(SocketId socket) const;

  TcpService& tcp_;
  ServerSettings settings_;
  std::function<std::int64_t()> now_ms_;
  SocketId listener_ = -1;

  std::vector<SocketId> clients_;
  std::unordered_map<SocketId, Client> by_socket_;
  std::vector<Arena> arenas_;
  std::vector<int> pings_;  // by list position
  std::int64_t ping_asked_ms_ = 0;
  int total_players_ = 0;

  BossRecord boss_;

  std::int64_t frame_ = 0;  // the frame whose events and timers run now
  std::int64_t ping_due_ = -1;
  std::int64_t save_due_ = -1;
  std::vector<std::uint8_t> out_;  // the one send buffer, reused for every message
};

}  // namespace qv
