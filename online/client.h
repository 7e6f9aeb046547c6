// o_client: the connection to a game server, alive across rooms for the whole connection. It
// owns the socket, sends the player's fighter state in a fight, keeps a watchdog on the
// server's pings, acts on every message from the server (each one decoded once, bounded, and
// checked against the game's ranges), holds the fight back until the partner has appeared,
// and draws the lobby's ping, player count and loading veil and the waiting text.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "core/game_behaviour.h"
#include "core/neighbours.h"
#include "engine/async_event.h"
#include "protocol/messages.h"

namespace qv {

// The state interval in frames for a measured frame rate: round(fps / 30), at least 1.
int state_interval_frames(double fps);

// Life or energy as the whole percent the state carries: 17 of 1700 is 1, below 0 is 0.
int whole_percent(double value, double maximum);

// Messages from the server handled in one frame at most; the rest wait, in order, for the next
// frames. Past the queue's bound the connection counts as lost: a server cannot make a frame's
// work, nor what waits, grow without bound.
inline constexpr int kServerMessagesPerFrame = 128;
inline constexpr std::size_t kServerMessagesWaiting = 2048;

class OnlineClient final : public GameBehaviour,
                           public AsyncOwner,
                           public MatchPartner,
                           public ServerLink {
 public:
  // --- o_client's variables
  double playersonline = 0;
  double started = 0;   // 1 once the partner's first state started the fight
  double spawnpos = 0;  // 1 left spawn, 2 right spawn
  double p2hp = 1, p2ki = 1;
  double ping = 0;
  double clickarena = 1;  // 0 while a join waits for its answer
  double lastping = 0;    // 60-frame ticks since the last msg_ping
  double spawnarenay = 110, arenaspawn_ytop = 105, arenaspawn_ybottom = 295;
  double arena_mapnumber = 1;

  void on_create() override;
  void on_timer(int k) override;
  void on_begin_step() override { drain(); }
  void on_step() override;
  void on_draw() override;
  void on_destroy() override { end(); }
  void on_game_end() override { end(); }
  void visit_vars(VarVisitor& v) override;

  void on_async(const AsyncEvent& event) override;

  // MatchPartner
  double life_percent() const override { return p2hp; }
  double energy_percent() const override { return p2ki; }
  int spawn_side() const override { return spawnpos == 2 ? 2 : 1; }
  void fight_started() override { p2hp = p2ki = 1; }
  void send_fight_over() override;

  // ServerLink
  bool reports_open() const override { return lastping <= 3; }
  void send_to_server(std::span<const std::uint8_t> message) override;

  // Writes message `Id` into the send buffer and sends it on the client's connection.
  template <proto::MsgId Id>
  void send(const proto::RecordOf<Id>& record = {}) {
    proto::encode<Id>(record, sendbuff_);
    send_to_server(sendbuff_);
  }

 private:
  void end();
  // One message's share of this frame's budget; false once the frame has handled its share.
  bool take_turn();
  // Handles what waits, as far as this frame's budget goes.
  void drain();
  void handle(const proto::Message& m);
  void lobby_info(const proto::LobbyInfo& info);
  void partner_state(const proto::FighterState& s);
  void partner_blast(const proto::Blast& b);
  void partner_skill(const proto::Skill& s);
  void partner_seed_aura(const proto::SeedAura& a);
  void partner_left();
  // The server is gone for good: box `text`, the connection closed, the main menu.
  void leave_for_menu(std::string_view text);
  // The connection died under us (closed, reset, a failed write, or too much waiting): the
  // time-out's own way out.
  void connection_lost(std::string_view why);
  void send_state();
  double measured_fps();

  std::vector<std::uint8_t> sendbuff_;
  std::deque<proto::Message> waiting_;
  std::int64_t turn_frame_ = -1;
  int turns_ = 0;                   // messages handled in turn_frame_
  InstanceId partner_seed_aura_{};  // the one partner seed aura, while it lives
  bool heard_lobby_ = false;        // a msg_lobby_info has arrived: the server took us in
  bool ended_ = false;
  std::int64_t fps_frame_ = -1;
  double fps_clock_ = 0;
  double fps_ = 60;
};

}  // namespace qv
