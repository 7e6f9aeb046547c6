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
#include "engine/net/rate_meter.h"
#include "engine/net/tcp_service.h"
#include "protocol/messages.h"
#include "server/boss_record.h"

namespace qv {

// What one client may make the server do, per kind of message: so many a second with a burst
// (a token bucket). A message past its budget is dropped with a rate-limited log line and the
// sender stays connected; the per-connection flood limit of the network still stands behind it.
struct Budget {
  double per_second = 0;  // 0: no budget
  double burst = 0;
};

// The kinds of messages with a budget of their own, and the figures for a game that plays by
// the rules: a player types a chat line every few seconds, asks for the lobby every half second
// at most, enters the boss room now and then and wins a boss fight every few tens of seconds.
enum class BudgetKind : std::uint8_t {
  Chat,      // msg_chat: one line to every client
  Lobby,     // msg_lobby_request: answered with the lobby info
  Join,      // msg_join_arena, msg_leave_arena, msg_fight_over: an answer or the partner told
  Pong,      // msg_pong: answered with the ping value
  BossInfo,  // msg_boss_info_request: answered with the boss record
  BossWin,   // msg_boss_killed: the record changes and goes to disk
  State,     // msg_fighter_state: relayed to the partner
  Attack,    // msg_blast, msg_skill: relayed to the partner
  SeedAura,  // msg_seed_aura: relayed to the partner
  Count,
};

struct ServerBudgets {
  std::array<Budget, static_cast<std::size_t>(BudgetKind::Count)> of = {{
      {2, 6},    // Chat
      {4, 4},    // Lobby
      {4, 8},    // Join
      {2, 4},    // Pong
      {2, 4},    // BossInfo
      {0.1, 3},  // BossWin
      {90, 90},  // State: 30 a second in a fight
      {30, 30},  // Attack
      {2, 4},    // SeedAura
  }};
  Budget& operator[](BudgetKind k) { return of[static_cast<std::size_t>(k)]; }
  const Budget& operator[](BudgetKind k) const { return of[static_cast<std::size_t>(k)]; }
};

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
  // Clients at once from one address (an IPv6 /64), and new connections from it: a burst of as
  // many, then a quarter as many a second. 0: no limit.
  int per_address = 16;
  ServerBudgets budgets{};
  int min_save_gap_frames = 60;  // boss record writes at most once in so many frames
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
    std::array<RateMeter, static_cast<std::size_t>(BudgetKind::Count)> spent{};
  };

  void on_connect(const AsyncEvent& e);
  void on_disconnect(SocketId socket, const std::string& why);
  void on_data(SocketId socket, std::span<const std::uint8_t> bytes);
  void on_message(SocketId socket, const proto::Message& m);
  // Takes one message of `kind` from the sender's budget; false (with a log line) past it.
  bool within_budget(SocketId socket, BudgetKind kind);
  void limit_addresses();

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
  std::int64_t saved_at_ = -1;     // the frame of the last boss record write, -1 none yet
  std::vector<std::uint8_t> out_;  // the one send buffer, reused for every message
};

}  // namespace qv
