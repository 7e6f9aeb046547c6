/*
 * Runs the game server on top of TcpService: it lists clients, pairs them in arenas, passes a
 * fighter's messages to the partner and keeps pings and the boss record. After start() or
 * start_on(), network events go through handle() while step() advances the frame count that times
 * pings and saves. Incoming bytes are decoded, charged to a budget and then dispatched by
 * on_message(). by_socket_ holds the state of each client and clients_ their order of connection,
 * so the two must change together. Outgoing messages share the buffer out_, which the next
 * encoding reuses.
 */
#include "server/game_server.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "engine/log.h"

namespace qv {
namespace {

using proto::MsgId;

constexpr std::string_view kTag = "server";

// The budget a message spends, or Count for none: a pong's own answer, a relay's one copy and a
// leave are each bounded by the budget of their kind; nothing else answers or fans out.
BudgetKind budget_of(MsgId id) {
  // A message type that falls to the default is not limited at all, so a new one that answers or
  // fans out needs its own case here.
  switch (id) {
    case MsgId::Chat:
      return BudgetKind::Chat;
    case MsgId::LobbyRequest:
      return BudgetKind::Lobby;
    case MsgId::JoinArena:
    case MsgId::LeaveArena:
    case MsgId::FightOver:
      return BudgetKind::Join;
    case MsgId::Pong:
      return BudgetKind::Pong;
    case MsgId::BossInfoRequest:
      return BudgetKind::BossInfo;
    case MsgId::BossKilled:
      return BudgetKind::BossWin;
    case MsgId::FighterStateMsg:
      return BudgetKind::State;
    case MsgId::BlastMsg:
    case MsgId::SkillMsg:
      return BudgetKind::Attack;
    case MsgId::SeedAuraMsg:
      return BudgetKind::SeedAura;
    default:
      return BudgetKind::Count;
  }
}

// Indexed by BudgetKind, in the order of the enum. The assertion below checks only the number of
// names, so a reordered enum needs the same change here.
constexpr const char* kBudgetNames[] = {
    "chat lines", "lobby requests", "arena requests", "pongs",     "boss record requests",
    "boss wins",  "fighter states", "attacks",        "seed auras"};
static_assert(std::size(kBudgetNames) == static_cast<std::size_t>(BudgetKind::Count));

// "90", "0.1": a budget's rate as an operator reads it.
std::string per_second_text(double rate) {
  std::ostringstream out;
  out << rate;
  return out.str();
}

}  // namespace

// A steady clock does not jump when the system time is set, so differences between two readings
// stay valid as ping times.
std::int64_t GameServer::steady_now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

GameServer::GameServer(TcpService& tcp, ServerSettings settings,
                       std::function<std::int64_t()> now_ms)
    : tcp_(tcp), settings_(std::move(settings)), now_ms_(std::move(now_ms)) {
  out_.reserve(256);
}

GameServer::~GameServer() {
  if (listener_ > 0) tcp_.close(listener_);
}

bool GameServer::start() {
  // A negative id means failure. The address limits are set on the listener itself, so they can
  // only follow its creation.
  listener_ = tcp_.create_server(settings_.port, settings_.max_players, settings_.bind);
  if (listener_ < 0) {
    log_error(kTag, "cannot start the server on " + settings_.bind + " port " +
                        std::to_string(settings_.port));
    return false;
  }
  limit_addresses();
  begin();
  return true;
}

bool GameServer::start_on(SocketId listener) {
  // The caller supplies a listener that is already open; port, bind address and player limit from
  // the settings are not applied to it here.
  if (listener <= 0 || !tcp_.is_open(listener)) {
    log_error(kTag, "no open listener to serve on");
    return false;
  }
  listener_ = listener;
  limit_addresses();
  begin();
  return true;
}

void GameServer::limit_addresses() {
  // With per_address at 8, an address may hold 8 connections and open 8 at once, after which it
  // regains 8 / 4 = 2 connects a second. A negative setting counts as 0.
  const int n = std::max(settings_.per_address, 0);
  tcp_.set_address_limits(
      listener_,
      {.max_open = n, .connects_per_second = n / 4.0, .connect_burst = static_cast<double>(n)});
}

void GameServer::begin() {
  // Every arena starts empty, and negative settings give empty tables instead of a huge size after
  // the cast.
  arenas_.assign(static_cast<std::size_t>(std::max(settings_.arenas, 0)), Arena{});
  pings_.assign(static_cast<std::size_t>(std::max(settings_.max_players, 0)), 0);
  ping_asked_ms_ = 0;
  total_players_ = 0;
  load_boss_record();
  frame_ = 0;  // the start is frame 0; the first step() is frame 1
  // step() compares this frame for equality, so it must lie ahead of the counter. With 60, the
  // 60th step() sends the first pings.
  ping_due_ = settings_.first_ping_frames;
  ++frame_;
}

int GameServer::port() const {
  return listener_ > 0 ? tcp_.local_port(listener_) : 0;
}

// --- events

void GameServer::handle(const AsyncEvent& e) {
  if (e.kind != AsyncKind::Network) return;
  switch (e.net_type) {
    case NetEventType::Connect:
      // Connections accepted by another listener of the same TcpService are not clients of this
      // server.
      if (e.server == listener_) on_connect(e);
      break;
    case NetEventType::Disconnect:
      // Sockets not in by_socket_ are skipped here and for data, for instance one that
      // ping_cycle() has already removed. The handlers below rely on this check when they use
      // by_socket_[socket], which would otherwise create an entry.
      if (by_socket_.count(e.socket)) on_disconnect(e.socket, e.why);
      break;
    case NetEventType::Data:
      if (by_socket_.count(e.socket) && e.buffer) on_data(e.socket, e.buffer->bytes());
      break;
    case NetEventType::NonBlockingConnect:
      break;
  }
}

void GameServer::handle_ready_events() {
  // One at a time: a socket closed by a handler loses its later events of the batch.
  while (auto e = tcp_.next_event()) handle(e->event);
}

void GameServer::on_connect(const AsyncEvent& e) {
  clients_.push_back(e.socket);
  // A fresh Client, so nothing is carried over if a socket id is used again.
  by_socket_[e.socket] = Client{};
  ++total_players_;
  log_info(kTag, who(e.socket) + " connected from " + e.ip + ":" + std::to_string(e.port) + " (" +
                     std::to_string(clients_.size()) + " online)");
  // Sent after the client is listed, so the player count it receives includes itself.
  send_lobby_info(e.socket);
}

void GameServer::on_disconnect(SocketId socket, const std::string& why) {
  // The arena goes first, so the partner is told and returned to the lobby. The log line comes
  // last to show the count without this client.
  free_arenas(socket);
  remove_client(socket);
  log_info(kTag, who(socket) + " disconnected" + (why.empty() ? "" : ": " + why) + " (" +
                     std::to_string(clients_.size()) + " online)");
}

void GameServer::on_data(SocketId socket, std::span<const std::uint8_t> bytes) {
  proto::Decoded d = proto::decode(bytes, proto::Direction::ToServer);
  if (d.error == proto::DecodeError::UnknownId) {
    log_warn_limited(kTag, "unknown-id",
                     "ignored message id " + std::to_string(d.id) + " from " + who(socket));
    return;
  }
  if (!d.ok()) {
    log_warn_limited(kTag, "bad-message", "dropped from " + who(socket) + ": " + describe(d));
    return;
  }
  // The budget depends on the message id, so this can only follow decoding. A message past its
  // budget is dropped and the client stays connected.
  if (!within_budget(socket, budget_of(d.message.id))) return;
  on_message(socket, d.message);
}

bool GameServer::within_budget(SocketId socket, BudgetKind kind) {
  if (kind == BudgetKind::Count) return true;
  const Budget& b = settings_.budgets[kind];
  const auto k = static_cast<std::size_t>(kind);
  // Turns the injected millisecond clock into the meter's time type, so budgets run on the same
  // clock as pings.
  const auto now = RateMeter::Clock::time_point(std::chrono::milliseconds(now_ms_()));
  if (by_socket_[socket].spent[k].spend(1, b.per_second, now, b.burst)) return true;
  log_warn_limited(kTag, std::string("budget-") + kBudgetNames[k],
                   who(socket) + " sent " + kBudgetNames[k] + " past its budget of " +
                       per_second_text(b.per_second) + " a second: dropped");
  return false;
}

void GameServer::on_message(SocketId socket, const proto::Message& m) {
  switch (m.id) {
    case MsgId::JoinArena:
      join(socket, m.as<MsgId::JoinArena>().arena);
      break;
    case MsgId::FighterStateMsg:
      relay<MsgId::PartnerState>(socket, m.as<MsgId::FighterStateMsg>());
      break;
    case MsgId::LobbyRequest:
      send_lobby_info(socket);
      break;
    case MsgId::BlastMsg:
      relay<MsgId::PartnerBlast>(socket, m.as<MsgId::BlastMsg>());
      break;
    case MsgId::FightOver:
      fight_over(socket);
      break;
    case MsgId::Pong:
      pong(socket);
      break;
    case MsgId::LeaveArena:
      // Only the log line depends on being in an arena; free_arenas() does nothing for a client in
      // the lobby.
      if (by_socket_[socket].arena >= 0) {
        log_info(kTag, who(socket) + " left arena " + std::to_string(by_socket_[socket].arena));
      }
      free_arenas(socket);
      break;
    case MsgId::SkillMsg:
      relay<MsgId::PartnerSkill>(socket, m.as<MsgId::SkillMsg>());
      break;
    case MsgId::BossInfoRequest:
      // The level runs up to 300, which needs the 16-bit field.
      send<MsgId::BossInfoMsg>(socket, {.level = static_cast<std::uint16_t>(boss_.level),
                                        .last = boss_.winners[0],
                                        .second = boss_.winners[1],
                                        .third = boss_.winners[2]});
      break;
    case MsgId::BossKilled:
      log_info(kTag, who(socket) + " reports a boss win");
      boss_killed(m.as<MsgId::BossKilled>().name);
      break;
    case MsgId::SeedAuraMsg:
      relay<MsgId::PartnerSeedAura>(socket, m.as<MsgId::SeedAuraMsg>());
      break;
    case MsgId::Chat: {
      // Encoded once, then the same bytes go to every client, the sender included.
      proto::encode_decoded<MsgId::ChatLineMsg>(m.as<MsgId::Chat>(), out_);
      // A copy of the list: a send that finds a stalled reader drops it only through a later
      // Disconnect event, but the loop must not depend on that.
      for (SocketId c : std::vector<SocketId>(clients_)) tcp_.send(c, out_);
      break;
    }
    default:
      break;  // messages to clients never arrive here: decode() refuses them
  }
}

// --- arenas

void GameServer::join(SocketId socket, int arena) {
  if (arena < 0 || arena >= static_cast<int>(arenas_.size())) {
    log_warn_limited(
        kTag, "no-arena",
        who(socket) + " asked for arena " + std::to_string(arena) + ", which does not exist");
    return;
  }
  Client& client = by_socket_[socket];
  Arena& a = arenas_[static_cast<std::size_t>(arena)];
  // A client already in an arena is answered as for a full one, so nobody pairs with itself
  // or holds two arenas.
  if (!a.open || client.arena >= 0) {
    send<MsgId::ArenaFull>(socket);
    return;
  }
  std::uint8_t slot = 1;
  // An open arena with slot 1 free is wholly empty: the first to join waits in slot 1 and the
  // second completes the pair in slot 2.
  if (a.slot1 == 0) {
    a.slot1 = socket;
  } else {
    a.slot2 = socket;
    slot = 2;
  }
  if (a.slot1 != 0 && a.slot2 != 0) a.open = false;
  client.arena = arena;
  log_info(kTag, who(socket) + " joined arena " + std::to_string(arena) + " in slot " +
                     std::to_string(slot));
  send<MsgId::ArenaJoined>(socket, {.slot = slot});
}

void GameServer::fight_over(SocketId socket) {
  Client& client = by_socket_[socket];
  // Gives up only the caller's slot and sends nothing to the partner. If 5 and 8 fought and 5
  // reports first, the slots are 0 and 8 and the arena stays closed; it opens when 8 reports too.
  for (Arena& a : arenas_) {
    if (a.slot1 == socket) a.slot1 = 0;
    if (a.slot2 == socket) a.slot2 = 0;
    if (a.slot1 == 0 && a.slot2 == 0) a.open = true;
  }
  client.arena = -1;
}

void GameServer::free_arenas(SocketId socket) {
  // Ends the pairing for both sides, unlike fight_over(): the arena is emptied at once and a
  // partner still in it goes back to the lobby with PartnerLeft.
  for (Arena& a : arenas_) {
    SocketId partner = 0;
    if (a.slot1 == socket) {
      partner = a.slot2;
    } else if (a.slot2 == socket) {
      partner = a.slot1;
    } else {
      continue;
    }
    // The partner's id has to be read before this line, which clears both slots and opens the
    // arena.
    a = Arena{};
    if (partner != 0) {
      if (auto it = by_socket_.find(partner); it != by_socket_.end()) it->second.arena = -1;
      send<MsgId::PartnerLeft>(partner);
    }
  }
  if (auto it = by_socket_.find(socket); it != by_socket_.end()) it->second.arena = -1;
}

// Closes the socket and takes it out of both containers. Arenas are not touched, so callers run
// free_arenas() first, while the partner can still be found through the slots.
void GameServer::remove_client(SocketId socket) {
  tcp_.close(socket);
  std::erase(clients_, socket);
  by_socket_.erase(socket);
}

int GameServer::players_waiting() const {
  return static_cast<int>(std::count_if(arenas_.begin(), arenas_.end(), [](const Arena& a) {
    // True when exactly one of the two slots is taken.
    return (a.slot1 != 0) != (a.slot2 != 0);
  }));
}

int GameServer::players_fighting() const {
  return 2 * static_cast<int>(std::count_if(arenas_.begin(), arenas_.end(), [](const Arena& a) {
           return a.slot1 != 0 && a.slot2 != 0;
         }));
}

// --- pings

void GameServer::step() {
  if (frame_ == ping_due_) {
    // The next cycle is set from the current frame, before the pings go out.
    ping_due_ = frame_ + settings_.ping_period_frames;
    ping_cycle();
  }
  // -1 stands for no save pending. saved_at_ keeps the frame of this save, from which
  // boss_killed() measures the gap to the next one.
  if (save_due_ >= 0 && frame_ >= save_due_) {
    save_due_ = -1;
    saved_at_ = frame_;
    save_boss_record();
  }
  ++frame_;
}

void GameServer::ping_cycle() {
  // One start time serves the whole cycle; pong() measures each answer against it.
  ping_asked_ms_ = now_ms_();
  // Every client connected when the cycle starts, once each, also when others are dropped.
  for (SocketId socket : std::vector<SocketId>(clients_)) {
    auto it = by_socket_.find(socket);
    if (it == by_socket_.end()) continue;
    // Counted before the test and reset by pong(). With a limit of 3, a silent client is pinged in
    // three cycles and dropped in the fourth, when the count reaches 4.
    if (++it->second.unanswered > settings_.max_unanswered_pings) {
      log_info(kTag, who(socket) + " dropped: no answer in " +
                         std::to_string(it->second.unanswered) + " ping cycles");
      // Timeout has to be sent before remove_client() closes the socket.
      free_arenas(socket);
      send<MsgId::Timeout>(socket);
      remove_client(socket);
    } else {
      send<MsgId::Ping>(socket);
    }
  }
}

void GameServer::pong(SocketId socket) {
  by_socket_[socket].unanswered = 0;
  // The clamp also keeps a negative difference from an injected clock out of the table.
  std::int64_t ms = std::clamp<std::int64_t>(now_ms_() - ping_asked_ms_, 0, kMaxPingMs);
  // pings_ is indexed by position in clients_, not by socket id. A position past the prepared size
  // makes the table grow.
  auto pos = static_cast<std::size_t>(std::find(clients_.begin(), clients_.end(), socket) -
                                      clients_.begin());
  if (pos >= pings_.size()) pings_.resize(pos + 1, 0);
  pings_[pos] = static_cast<int>(ms);
  // The ping travels in one byte.
  send<MsgId::PingValueMsg>(socket,
                            {.ms = static_cast<std::uint8_t>(std::min<std::int64_t>(ms, 255))});
}

int GameServer::ping_at(std::size_t position) const {
  return position < pings_.size() ? pings_[position] : 0;
}

// --- boss record

void GameServer::boss_killed(const std::string& name) {
  // Shifted from the oldest place up; in the other order the latest name would overwrite the older
  // ones before they moved.
  boss_.winners[2] = boss_.winners[1];
  boss_.winners[1] = boss_.winners[0];
  boss_.winners[0] = name;  // already cut to 17 code points of valid UTF-8 without controls
  // A win at level 300 brings the level back to 0.
  if (++boss_.level > kMaxBossLevel) boss_.level = 0;
  log_info(kTag, "boss level " + std::to_string(boss_.level) + ", last beaten by \"" + name + "\"");
  // The next frame, unless a save is due already: wins that keep arriving never push it back.
  // Saves come at most once in the gap, so a crowd of winners cannot keep the disk busy.
  if (save_due_ < 0) {
    // With a gap of 600 and the last save at frame 1000, a win at frame 1200 is saved at max(1201,
    // 1600) = 1600. Further wins before then are covered by the same save.
    save_due_ = frame_ + 1;
    if (saved_at_ >= 0) save_due_ = std::max(save_due_, saved_at_ + settings_.min_save_gap_frames);
  }
}

void GameServer::load_boss_record() {
  // An empty path keeps the record in memory only: it starts at level 0 without winners, and
  // saving reports success without writing.
  boss_ = settings_.save_path.empty() ? BossRecord{} : read_boss_record(settings_.save_path);
}

bool GameServer::save_boss_record() {
  if (settings_.save_path.empty()) return true;
  return write_boss_record(settings_.save_path, boss_);
}

// --- sending

template <proto::MsgId Id>
void GameServer::send(SocketId to, const proto::RecordOf<Id>& record) {
  proto::encode<Id>(record, out_);
  tcp_.send(to, out_);
}

// A relayed record was decoded here, so its texts are clean already: written as they are.
template <proto::MsgId Id>
void GameServer::relay(SocketId from, const proto::RecordOf<Id>& record) {
  auto it = by_socket_.find(from);
  if (it == by_socket_.end() || it->second.arena < 0) return;  // in the lobby: reaches nobody
  const Arena& a = arenas_[static_cast<std::size_t>(it->second.arena)];
  // A client whose arena is set holds one of its two slots, so if it is not in slot 1 the partner
  // is. 0 means nobody is there yet, or that the partner has already reported the end of the
  // fight.
  SocketId partner = a.slot1 == from ? a.slot2 : a.slot1;
  if (partner == 0) return;
  proto::encode_decoded<Id>(record, out_);
  tcp_.send(partner, out_);
}

void GameServer::send_lobby_info(SocketId to) {
  proto::LobbyInfo info;
  info.version = static_cast<std::uint8_t>(settings_.game_version);
  // Capped to fit one byte: 300 players show as 255, where a bare cast would give 44.
  info.playernum = static_cast<std::uint8_t>(std::min<std::size_t>(clients_.size(), 255));
  info.arenas.reserve(arenas_.size());
  // Two flags for each arena: whether it can be joined, and whether anybody is in it. One waiting
  // player gives true and true, a full arena false and true.
  for (const Arena& a : arenas_) info.arenas.push_back({a.open, a.slot1 != 0 || a.slot2 != 0});
  send<MsgId::LobbyInfoMsg>(to, info);
}

std::string GameServer::who(SocketId socket) const {
  return "client " + std::to_string(socket);
}

}  // namespace qv
