// The online client over real sockets on 127.0.0.1: two headless games and a game server in
// one process fight each other; a scripted fake server sends what a real one never would.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/fighter/fight_types.h"
#include "core/match/match_types.h"
#include "core/match/remote_fighter.h"
#include "core/room_numbers.h"
#include "core/save_file.h"
#include "core/text_table.h"
#include "engine/dump.h"
#include "engine/font_metrics.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "engine/prompt/scripted_prompts.h"
#include "online/boss_event.h"
#include "online/chat.h"
#include "online/client.h"
#include "online/lobby.h"
#include "online/online_numbers.h"
#include "protocol/messages.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"
#include "server/game_server.h"
#include "tests/client/client_game.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

using proto::MsgId;

// Exercises the online client against two kinds of peer, all in one process and on one thread.
// OnlineMatch steps a real GameServer and two games in turn, so a join, a hit or a chat line
// crosses the sockets only while until() keeps running. FakeServer puts a bare listener in the
// server's place, and its tests write records or raw bytes to the game and watch how it reacts. A
// test waits for a visible result before it goes on, as nothing arrives within the call that sends
// it. The last test calls the client's arithmetic rules directly, with no socket.
class OnlineMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerSettings s;
    // Port 0 lets the system pick a free port, so parallel runs don't collide; port() reads the
    // real one back once the server has started.
    s.port = 0;
    s.bind = "127.0.0.1";
    s.arenas = 4;
    server_ = std::make_unique<GameServer>(tcp_, s);
    ASSERT_TRUE(server_->start());
  }
  // One frame of the server and of each game, until `done()` (at most ~5 s).
  template <class Done>
  bool until(Done done, int max_frames = 2000) {
    // Two limits apply: the frame count bounds a quick loop, the clock a slow one. The final
    // done() call is the result, so a condition met by the very last frame still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0; i < max_frames && !done(); ++i) {
      if (std::chrono::steady_clock::now() > deadline) break;
      tcp_.run(1);
      server_->handle_ready_events();
      server_->step();
      for (ClientGame* g : {&a_, &b_}) g->h.frames(1);
    }
    return done();
  }
  int port() const { return server_->port(); }

  // Members are destroyed in reverse order: the games go first, then the server, then the socket
  // service the server was built on. Keep tcp_ above server_.
  TcpService tcp_;
  std::unique_ptr<GameServer> server_;
  ClientGame a_, b_;
};

bool in(ClientGame& g, RoomId room) {
  return g.h.w().room() == room;
}

TEST_F(OnlineMatch, TwoGamesMeetFightAndReturnToTheLobbyWithTheirMoney) {
  a_.into_lobby(port());
  b_.into_lobby(port());
  ASSERT_TRUE(until([&] { return a_.h.w().count(obj::o_client_arena) == 4; }));
  ASSERT_TRUE(until([&] { return b_.h.w().count(obj::o_client_arena) == 4; }));
  EXPECT_TRUE(until([&] { return a_.client()->playersonline == 2; }, 400));

  // Arena 0's row: x 55 to 355 at y 110; a click sends the join and deafens the list.
  a_.tap_room(100, 110);
  ASSERT_TRUE(until([&] { return in(a_, room::rm_map_1); }));
  EXPECT_EQ(a_.client()->spawnpos, 1);
  b_.h.frames(1);
  b_.tap_room(100, 110);
  ASSERT_TRUE(until([&] { return in(b_, room::rm_map_1); }));
  EXPECT_EQ(b_.client()->spawnpos, 2);

  // Each holds its fight until the partner's first state; then the start banner runs.
  ASSERT_TRUE(until([&] { return a_.client()->started == 1 && b_.client()->started == 1; }));
  EXPECT_TRUE(a_.h.w().exists(obj::o_hud_txt_start));
  EXPECT_FALSE(a_.h.w().exists(obj::o_button_waiting_back));
  auto* remote = a_.h.w().first_behaviour<RemoteFighterFields>(obj::o_parent_pc);
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->name, "Nameless");
  EXPECT_GT(remote->xto, 400) << "B fights from the right spawn marker";

  // B falls: its state reports 0 %, A wins 100 and both go back to the lobby.
  const double money_a = a_.h.g().money;
  b_.h.g().p1hp = 0;
  ASSERT_TRUE(until([&] { return a_.client()->p2hp == 0; }));
  until([&] { return a_.h.g().money == money_a + 100; });
  EXPECT_EQ(a_.h.g().money, money_a + 100);
  ASSERT_TRUE(until([&] { return in(a_, room::rm_client); }, 400));
  ASSERT_TRUE(until([&] { return in(b_, room::rm_client); }, 400));

  // A chat line reaches both lobbies, the sender's own included.
  scr_chat_clientsend(a_.h.game, std::string(40, 'x').substr(0, kChatTextLength));
  auto line = [](ClientGame& g) {
    auto* d = g.h.w().first_behaviour<ChatDisplay>(obj::o_online_chat_draw);
    return d ? d->chatline[0] : std::string();
  };
  const std::string expected = "Nameless: " + std::string(32, 'x');
  ASSERT_TRUE(until([&] { return line(a_) == expected && line(b_) == expected; }));
}

TEST_F(OnlineMatch, APartnerWhoVanishesMidFightPaysThirtyAndSendsTheOtherToTheLobby) {
  a_.into_lobby(port());
  b_.into_lobby(port());
  ASSERT_TRUE(until([&] { return b_.h.w().count(obj::o_client_arena) == 4; }));
  a_.tap_room(100, 143);  // arena 1: rm_map_2
  ASSERT_TRUE(until([&] { return in(a_, room::rm_map_2); }));
  b_.tap_room(100, 143);
  ASSERT_TRUE(until([&] { return a_.client()->started == 1; }));

  const double money = a_.h.g().money;
  b_.h.w().end_game();  // the partner's game goes: its connection closes
  ASSERT_TRUE(until([&] { return in(a_, room::rm_client); }));
  EXPECT_TRUE(a_.boxed("The other player leaved the arena. Going back to lobby"));
  EXPECT_EQ(a_.h.g().money, money + 30);
}

// A listener of the test's own: it accepts the game and sends whatever the test writes.
class FakeServer : public ::testing::Test {
 protected:
  void SetUp() override {
    listener_ = tcp_.create_server(0, 4, "127.0.0.1");
    ASSERT_GT(listener_, 0);
    g_.into_lobby(tcp_.local_port(listener_));
    ASSERT_TRUE(pump([&] { return peer_ > 0; }));
  }
  template <class Done>
  bool pump(Done done, int frames = 300) {
    for (int i = 0; i < frames && !done(); ++i) {
      tcp_.run(1);
      while (auto ev = tcp_.next_event()) {
        const AsyncEvent& e = ev->event;
        if (e.net_type == NetEventType::Connect) peer_ = e.socket;
        if (e.net_type == NetEventType::Data && e.buffer) {
          got_.push_back(e.buffer->bytes()[0]);
          const auto bytes = e.buffer->bytes();
          messages_.emplace_back(bytes.begin(), bytes.end());
        }
      }
      g_.h.frames(1);
    }
    return done();
  }
  template <MsgId Id>
  void send(const proto::RecordOf<Id>& r = {}) {
    tcp_.send(peer_, proto::encode<Id>(r));
  }
  bool got(std::uint8_t id) const { return std::find(got_.begin(), got_.end(), id) != got_.end(); }
  // The whole messages received with this id.
  std::vector<std::vector<std::uint8_t>> received(std::uint8_t id) const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& m : messages_)
      if (m[0] == id) out.push_back(m);
    return out;
  }
  void forget() { got_.clear(), messages_.clear(); }
  proto::LobbyInfo lobby(int version) {
    proto::LobbyInfo l;
    l.version = static_cast<std::uint8_t>(version);
    l.playernum = 1;
    l.arenas = {{true, false}, {true, true}};
    return l;
  }

  TcpService tcp_;
  SocketId listener_ = -1, peer_ = -1;
  std::vector<std::uint8_t> got_;
  std::vector<std::vector<std::uint8_t>> messages_;
  ClientGame g_;
};

TEST_F(FakeServer, AVersionMismatchTellsClosesAndShowsTheMainMenu) {
  send<MsgId::LobbyInfoMsg>(lobby(13));
  ASSERT_TRUE(pump([&] { return !g_.h.w().exists(obj::o_client); }));
  EXPECT_TRUE(
      g_.boxed("There is an update available, please update your game to the latest "
               "version to play the online mode."));
  g_.h.frames(1);
  EXPECT_EQ(g_.h.room(), "rm_menu");
  EXPECT_EQ(g_.h.g().clientsocket, 0);
}

TEST_F(FakeServer, PingIsAnsweredTimeoutLeavesAndUnknownIdsAreIgnored) {
  send<MsgId::LobbyInfoMsg>(lobby(14));
  ASSERT_TRUE(pump([&] { return g_.h.w().count(obj::o_client_arena) == 2; }));
  EXPECT_EQ(g_.h.w().first(obj::o_client_arena)->y, 110);
  tcp_.send(peer_, std::vector<std::uint8_t>{200, 1, 2});  // no such message
  tcp_.send(peer_, std::vector<std::uint8_t>{6});          // one that travels the other way
  send<MsgId::Ping>();
  ASSERT_TRUE(pump([&] { return got(6); }));
  EXPECT_TRUE(g_.h.w().exists(obj::o_client));
  send<MsgId::Timeout>();
  ASSERT_TRUE(pump([&] { return !g_.h.w().exists(obj::o_client); }));
  EXPECT_TRUE(g_.boxed("Lost connection to server. (Timeout)"));
}

// A lobby info counts only in the lobby, its version too; the other messages act in whatever
// room they arrive.
TEST_F(FakeServer, ALobbyInfoCountsOnlyInTheLobbyAndTheOtherMessagesActWhereTheyArrive) {
  World& w = g_.h.w();
  const auto bola = static_cast<std::uint16_t>(spr::s_arvel_bola);
  send<MsgId::PartnerBlast>({.spr = bola, .dir = 1, .spd = 10, .dmg = 20});
  send<MsgId::PartnerSkill>(
      {.dmg = 300, .tipo = 2, .spr = bola, .sprback = bola, .sprhead = bola, .spd = 10});
  pump([] { return false; }, 20);
  EXPECT_FALSE(w.exists(obj::o_pc_bola)) << "no partner in the lobby to shoot from";
  EXPECT_FALSE(w.exists(obj::o_pc_skill1));

  w.goto_room(room::rm_char_sel);
  g_.h.frames(1);
  send<MsgId::LobbyInfoMsg>(lobby(13));
  pump([] { return false; }, 20);
  EXPECT_EQ(g_.h.room(), "rm_char_sel");
  ASSERT_TRUE(w.exists(obj::o_client)) << "no version check outside the lobby";
  EXPECT_EQ(g_.client()->playersonline, 0);

  g_.h.g().online_maptogo = room::rm_map_4;
  send<MsgId::ArenaJoined>({.slot = 2});
  ASSERT_TRUE(pump([&] { return w.room() == room::rm_map_4; }));
  EXPECT_EQ(g_.client()->spawnpos, 2);
  send<MsgId::LobbyInfoMsg>(lobby(13));
  pump([] { return false; }, 20);
  ASSERT_TRUE(w.exists(obj::o_client)) << "nor in a fight";
  EXPECT_EQ(g_.h.room(), "rm_map_4");

  // No state yet: the placeholder stands, the player is held and the fight has not started.
  EXPECT_EQ(w.first(obj::o_parent_pc)->sprite_index, spr::s_online_player);
  EXPECT_EQ(w.behaviour_of<FighterState>(w.first(obj::o_parent_p1))->move, 0);
  EXPECT_EQ(g_.client()->started, 0);
  EXPECT_FALSE(w.exists(obj::o_hud_txt_start));

  // A partner who leaves before the fight has started still pays.
  const double money = g_.h.g().money;
  send<MsgId::PartnerLeft>();
  ASSERT_TRUE(pump([&] { return w.room() == room::rm_client; }));
  EXPECT_TRUE(g_.boxed("The other player leaved the arena. Going back to lobby"));
  EXPECT_EQ(g_.h.g().money, money + 30);
  EXPECT_EQ(SaveAccess(g_.h.game).read(save::kMoney, 0), money + 30);
}

TEST_F(FakeServer, RelayedValuesOutOfTheGamesRangeAreDroppedOrClamped) {
  proto::LobbyInfo l = lobby(14);
  send<MsgId::LobbyInfoMsg>(l);
  ASSERT_TRUE(pump([&] { return g_.h.w().exists(obj::o_client_arena); }));
  g_.h.g().online_maptogo = room::rm_map_3;
  send<MsgId::ArenaJoined>({.slot = 1});
  ASSERT_TRUE(pump([&] { return g_.h.w().room() == room::rm_map_3; }));
  g_.h.frames(2);
  World& w = g_.h.w();
  auto* remote = w.first_behaviour<RemoteFighterFields>(obj::o_parent_pc);
  ASSERT_NE(remote, nullptr);

  proto::FighterState bad;
  bad.xscale = 1;
  bad.spr = 60000;  // no such sprite
  send<MsgId::PartnerState>(bad);
  // A percentage above 100 fails the decoder: nothing of it is used.
  std::vector<std::uint8_t> over = proto::encode<MsgId::PartnerState>(bad);
  over[2] = 101;
  tcp_.send(peer_, over);
  proto::Blast still;
  still.spr = static_cast<std::uint16_t>(spr::s_online_player);
  still.dir = 1;
  still.spd = 0;  // would hang in the air for ever
  still.dmg = 50;
  send<MsgId::PartnerBlast>(still);
  proto::Skill slow;
  slow.tipo = 1;
  slow.spr = slow.sprback = slow.sprhead = static_cast<std::uint16_t>(spr::s_online_player);
  slow.spd = 0;
  send<MsgId::PartnerSkill>(slow);
  pump([] { return false; }, 20);
  EXPECT_EQ(remote->self().sprite_index, spr::s_online_player);
  EXPECT_FALSE(w.exists(obj::o_pc_bola));
  EXPECT_FALSE(w.exists(obj::o_pc_skill1));

  // A live attack reported without stun still stuns for a frame.
  proto::FighterState hit;
  hit.xscale = -1;
  hit.hp = 80;
  hit.hurtother = true;
  hit.dmg = 30;
  hit.cooldownother = 0;
  hit.xx = 500;
  hit.yy = 300;
  hit.spr = static_cast<std::uint16_t>(spr::s_arvel_stand);
  hit.spraura = static_cast<std::uint16_t>(spr::s_arvel_stand);
  hit.name = "Bob";
  send<MsgId::PartnerState>(hit);
  ASSERT_TRUE(pump([&] { return remote->name == "Bob"; }));
  EXPECT_EQ(remote->cooldownother, 1);
  EXPECT_EQ(remote->hurtother, 1);
  EXPECT_EQ(g_.client()->p2hp, 80);
  EXPECT_EQ(remote->self().image_xscale, -1);
}

// The lobby's own buttons hold their longest caption (Portuguese "Mudar personagem") with room
// for the picture's frame, in every language, and stand apart.
TEST_F(FakeServer, TheLobbyButtonsHoldTheirCaptionsInEveryLanguage) {
  World& w = g_.h.w();
  const std::pair<TypeId, const char*> buttons[] = {
      {obj::o_button_name, "btn_change_name"},
      {obj::o_button_online_char_sel, "btn_change_char"},
      {obj::o_online_chat_boton, "btn_chat"}};
  constexpr double kFrame = 8;  // px of the picture's frame and bevel on each side
  double right_of_last = -1;
  for (const auto& [type, key] : buttons) {
    ASSERT_TRUE(w.exists(type)) << key;
    const Box b = w.shape_of(*w.first(type)).bounds;
    EXPECT_GT(b.left, right_of_last) << key << " overlaps the button before it";
    right_of_last = b.right;
    for (int lang : {1, 2, 3}) {
      const std::string caption = g_.h.texts().get(key, lang);
      // Centred, and its black copy 2 px to the right.
      EXPECT_LE(measure_text_width(caption, 2) + 2, b.right - b.left - 2 * kFrame) << caption;
    }
  }
}

// Eight arenas in a band of six rows: each step moves the list one row, the down arrow works
// eight times, and while the chat prompt is open a release on an arrow does nothing at all.
TEST_F(FakeServer, TheArrowsScrollSixRowsAndTakeNoReleaseWhileTheChatIsOpen) {
  proto::LobbyInfo l = lobby(14);
  l.arenas.assign(8, {true, false});
  send<MsgId::LobbyInfoMsg>(l);
  World& w = g_.h.w();
  ASSERT_TRUE(pump([&] { return w.count(obj::o_client_arena) == 8; }));
  g_.h.frames(1);
  auto shown = [&] {
    std::vector<int> ids;
    for (Instance* i : w.all_of(obj::o_client_arena))
      if (i->visible) ids.push_back(static_cast<int>(w.behaviour_of<ArenaButton>(i)->arenaid));
    return ids;
  };
  auto clicks = [&] {
    int n = 0;
    for (const auto& p : g_.h.audio.history()) n += p.sound == snd::sn_click;
    return n;
  };
  auto tap = [&](TypeId arrow) {
    const Box b = w.shape_of(*w.first(arrow)).bounds;
    g_.tap_room((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  };
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(w.first(obj::o_arenas_up)->image_alpha, 0.5);

  int before = clicks();
  tap(obj::o_arenas_down);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(g_.client()->spawnarenay, 110 - 33);
  send<MsgId::LobbyInfoMsg>(l);  // a refresh keeps the scrolled place
  ASSERT_TRUE(pump([&] { return w.first(obj::o_client_arena)->y == 110 - 33; }));
  g_.h.frames(1);
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  g_.h.g().usemenu = 0;
  before = clicks();
  tap(obj::o_arenas_down);
  tap(obj::o_arenas_up);
  EXPECT_EQ(clicks(), before) << "a shut gate takes the release without a click";
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  g_.tap_room(100, 110);  // arena 1's row
  tap(obj::o_button_online_char_sel);
  EXPECT_EQ(g_.client()->clickarena, 1) << "no join asked";
  EXPECT_EQ(g_.h.room(), "rm_client");
  g_.h.g().usemenu = 1;

  for (int i = 0; i < 8; ++i) tap(obj::o_arenas_down);
  EXPECT_EQ(w.first_behaviour<ArenaArrow>(obj::o_arenas_down)->clicks, 8);
  EXPECT_TRUE(shown().empty()) << "after the eighth step no row is in the band";
  EXPECT_EQ(w.first(obj::o_arenas_down)->image_alpha, 0.5);

  // Out to character select and back: the list starts again at arena 0.
  tap(obj::o_button_online_char_sel);
  EXPECT_EQ(g_.h.room(), "rm_char_sel");
  g_.h.frames(1);
  w.goto_room(room::rm_client);
  g_.h.frames(1);
  send<MsgId::LobbyInfoMsg>(l);
  ASSERT_TRUE(pump([&] { return w.count(obj::o_client_arena) == 8; }));
  g_.h.frames(1);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(w.first(obj::o_arenas_up)->image_alpha, 0.5);
  EXPECT_EQ(w.first(obj::o_arenas_down)->image_alpha, 1);
}

// The remote fighter closes a quarter of the gap to the reported place each frame, and a live
// attack ends thirty frames after the last state that reported it.
TEST_F(FakeServer, TheRemoteFighterGlidesAQuarterOfTheGapAndItsAttackEndsThirtyFramesOn) {
  send<MsgId::LobbyInfoMsg>(lobby(14));
  ASSERT_TRUE(pump([&] { return g_.h.w().exists(obj::o_client_arena); }));
  g_.h.g().online_maptogo = room::rm_map_3;
  send<MsgId::ArenaJoined>({.slot = 1});
  ASSERT_TRUE(pump([&] { return g_.h.w().room() == room::rm_map_3; }));
  World& w = g_.h.w();
  auto* remote = w.first_behaviour<RemoteFighterFields>(obj::o_parent_pc);
  ASSERT_NE(remote, nullptr);
  Instance& r = remote->self();
  const double x0 = r.x, y0 = r.y;

  proto::FighterState s;
  s.xscale = -1;
  s.hurtother = true;
  s.dmg = 30;
  s.cooldownother = 20;
  s.xx = static_cast<std::uint16_t>(x0 + 40);
  s.yy = static_cast<std::uint16_t>(y0);
  s.spr = static_cast<std::uint16_t>(spr::s_arvel_stand);
  s.spraura = s.spr;
  send<MsgId::PartnerState>(s);
  ASSERT_TRUE(pump([&] { return remote->xto == x0 + 40; }));
  EXPECT_DOUBLE_EQ(r.x, x0 + 10) << "the state's frame already glides";
  g_.h.frames(1);
  EXPECT_DOUBLE_EQ(r.x, x0 + 17.5);
  g_.h.frames(28);
  EXPECT_EQ(remote->hurtother, 1) << "29 frames after the state";
  g_.h.frames(1);
  EXPECT_EQ(remote->hurtother, 0) << "30 frames after the state";

  const std::string dump = dump_world_json(w, [](JsonWriter&) {});
  const std::size_t aura = dump.find("\"o_online_player2_aura\"");
  ASSERT_NE(aura, std::string::npos);
  const std::size_t next = dump.find("\"object\"", aura);
  EXPECT_LT(dump.find("\"parent\":583", aura), next) << "the aura names the computer's parent";
}

// The partner's seed aura sounds and moves as the player's own and lasts the seconds sent.
TEST_F(FakeServer, APartnersSeedAuraPlaysTheSeedAndLastsItsSeconds) {
  send<MsgId::LobbyInfoMsg>(lobby(14));
  ASSERT_TRUE(pump([&] { return g_.h.w().exists(obj::o_client_arena); }));
  g_.h.g().online_maptogo = room::rm_map_3;
  send<MsgId::ArenaJoined>({.slot = 1});
  ASSERT_TRUE(pump([&] { return g_.h.w().room() == room::rm_map_3; }));
  g_.h.audio.clear_history();
  send<MsgId::PartnerSeedAura>(
      {.seedspr = static_cast<std::uint16_t>(spr::s_semilla_aura_azul), .seedduration = 6});
  ASSERT_TRUE(pump([&] { return g_.h.w().exists(obj::o_semilla_aura_pc); }));
  Instance* aura = g_.h.w().first(obj::o_semilla_aura_pc);
  EXPECT_EQ(aura->sprite_index, spr::s_semilla_aura_azul);
  EXPECT_DOUBLE_EQ(aura->image_speed, 0.5);
  const auto& played = g_.h.audio.history();
  auto seed = std::find_if(played.begin(), played.end(),
                           [](const auto& p) { return p.sound == snd::sn_seed; });
  ASSERT_NE(seed, played.end());
  EXPECT_EQ(seed->priority, 100);
  EXPECT_FALSE(seed->loop);
  g_.h.frames(6 * 60 - 2);
  EXPECT_TRUE(g_.h.w().exists(obj::o_semilla_aura_pc));
  g_.h.frames(2);
  EXPECT_FALSE(g_.h.w().exists(obj::o_semilla_aura_pc));
}

// The texts drawn in the last frame as (x, y, text).
std::vector<DrawCall> texts(const HeadlessGame& h) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : h.renderer.last())
    if (c.kind == DrawCall::Text) out.push_back(c);
  return out;
}

// In the boss event the client sends no state and does not hold the fight for the placeholder;
// the level stands under the computer's bars.
TEST_F(FakeServer, TheBossFightSendsNoStateAndIsNotHeldBack) {
  World& w = g_.h.w();
  g_.h.g().servoficial = 1;
  w.goto_room(room::rm_event);
  ASSERT_TRUE(pump([&] { return got(9); }));
  send<MsgId::BossInfoMsg>({.level = 10, .last = "Old"});
  ASSERT_TRUE(pump([&] {
    auto* e = w.first_behaviour<BossEvent>(obj::o_event);
    return e && e->bossdeaths == 10;
  }));
  g_.h.frames(1);
  g_.tap_room(400, 340);  // Play
  ASSERT_TRUE(pump([&] { return w.room() == room::rm_map_3; }, 10));
  forget();
  for (int half = 0; half < 2; ++half) {  // pinged, so that only the boss event stops the states
    send<MsgId::Ping>();
    pump([] { return false; }, 100);
  }
  EXPECT_TRUE(got(6)) << "the pings were answered";
  EXPECT_FALSE(got(2)) << "no fighter state in the boss fight";
  EXPECT_EQ(g_.client()->started, 0);
  EXPECT_EQ(w.behaviour_of<FighterState>(w.first(obj::o_parent_p1))->move, 1)
      << "free to act once the start banner is done";

  const View& v = w.view();
  int level_labels = 0;
  for (const DrawCall& c : texts(g_.h)) {
    if (c.text != "Level 10") continue;
    ++level_labels;
    EXPECT_EQ(c.halign, HAlign::Right);
    EXPECT_EQ(c.x, v.x + v.w - 50 + (c.colours[0] == kBlack ? 1 : 0));
    EXPECT_EQ(c.y, v.y + 31);
  }
  EXPECT_EQ(level_labels, 2) << "the label and its black copy";
}

// The chat prompt sends the first 32 characters of a confirmed text and nothing else; the
// display shows only what the server sends back, the ten newest lines, the newest lowest.
TEST_F(FakeServer, TheChatSendsThirtyTwoCharactersAndShowsTheTenNewestLines) {
  World& w = g_.h.w();
  auto tap_chat = [&] {
    const Box b = w.shape_of(*w.first(obj::o_online_chat_boton)).bounds;
    g_.tap_room((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  };
  auto answer = [&](bool confirmed, const std::string& text) {
    auto* input = w.first_behaviour<ChatInput>(obj::o_online_chat_input);
    ASSERT_NE(input, nullptr);
    AsyncEvent e;
    e.kind = AsyncKind::Dialog;
    e.request = input->txtid;
    e.status = confirmed;
    e.result = text;
    input->on_async(e);
  };
  auto* display = w.first_behaviour<ChatDisplay>(obj::o_online_chat_draw);
  ASSERT_NE(display, nullptr);

  tap_chat();
  EXPECT_EQ(g_.h.g().usemenu, 0);
  tap_chat();
  EXPECT_EQ(w.count(obj::o_online_chat_input), 1) << "a second click opens no second prompt";
  std::string forty, thirty_two;
  for (int i = 0; i < 40; ++i) forty += "\xC3\xB1";  // ñ: characters, not bytes, are counted
  for (int i = 0; i < 32; ++i) thirty_two += "\xC3\xB1";
  answer(true, forty);
  EXPECT_EQ(g_.h.g().usemenu, 1);
  EXPECT_FALSE(w.exists(obj::o_online_chat_input));
  ASSERT_TRUE(pump([&] { return !received(12).empty(); }));
  EXPECT_EQ(received(12)[0], proto::encode<MsgId::Chat>({.line = "Nameless: " + thirty_two}));
  EXPECT_EQ(display->chatline[0], "") << "the own line waits for the server's copy";

  for (bool confirmed : {false, true}) {  // cancelled, then an empty text confirmed
    tap_chat();
    answer(confirmed, "");
    EXPECT_EQ(g_.h.g().usemenu, 1) << confirmed;
  }
  pump([] { return false; }, 10);
  EXPECT_EQ(received(12).size(), 1u);

  for (int i = 1; i <= 11; ++i) send<MsgId::ChatLineMsg>({.line = "line " + std::to_string(i)});
  ASSERT_TRUE(pump([&] { return display->chatline[0] == "line 11"; }));
  EXPECT_EQ(display->chatline[9], "line 2");
  const Instance& d = display->self();
  int shown = 0;
  for (const DrawCall& c : texts(g_.h)) {
    if (c.text.rfind("line ", 0) != 0) continue;
    ++shown;
    const int n = std::stoi(c.text.substr(5));
    EXPECT_EQ(c.x, d.x) << c.text;
    EXPECT_EQ(c.y, d.y - 24 * (11 - n)) << c.text;
    EXPECT_EQ(c.xscale, 1) << "a short line keeps its width";
  }
  EXPECT_EQ(shown, 10);

  // The longest line a player can send still ends inside the view.
  const std::string full = std::string(17, 'M') + ": " + std::string(32, 'W');
  send<MsgId::ChatLineMsg>({.line = full});
  ASSERT_TRUE(pump([&] { return display->chatline[0] == full; }));
  pump([] { return false; }, 1);
  bool drawn = false;
  for (const DrawCall& c : texts(g_.h)) {
    if (c.text != full) continue;
    drawn = true;
    EXPECT_LT(c.xscale, 1);
    EXPECT_LE(c.x + measure_text_width(full, 2) * c.xscale, w.view().x + w.view().w);
  }
  EXPECT_TRUE(drawn);
}

// Every 4 frames the remote fighter compares its sprite across a window of 2: a new pose that
// arrives inside the window starts from its first frame, one that arrives outside it does not.
TEST_F(FakeServer, ARemotePoseRestartsOnlyWhenItArrivesInsideTheSpriteWindow) {
  send<MsgId::LobbyInfoMsg>(lobby(14));
  ASSERT_TRUE(pump([&] { return g_.h.w().exists(obj::o_client_arena); }));
  g_.h.g().online_maptogo = room::rm_map_2;
  send<MsgId::ArenaJoined>({.slot = 1});
  ASSERT_TRUE(pump([&] { return g_.h.w().room() == room::rm_map_2; }));
  auto* remote = g_.h.w().first_behaviour<RemoteFighterFields>(obj::o_parent_pc);
  ASSERT_NE(remote, nullptr);
  Instance& r = remote->self();
  r.image_speed = 0;
  struct Case {
    const char* what;
    int armed;  // the timer that has just been armed, the other one idle
    double index_after;
  };
  const Case cases[] = {{"between a timer 2 and the next timer 1", 1, 2},
                        {"between a timer 1 and its timer 2", 2, 0}};
  SpriteId pose = spr::s_arvel_move;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 8 && !(r.timer(c.armed) == 2 && r.timer(3 - c.armed) == -1); ++i)
      g_.h.frames(1);
    ASSERT_EQ(r.timer(c.armed), 2);
    pose = pose == spr::s_arvel_move ? spr::s_arvel_skill1 : spr::s_arvel_move;  // 6 frames
    r.image_index = 2;
    remote->apply({.xscale = 1,
                   .hurtother = 0,
                   .dmg = 0,
                   .hspdother = 0,
                   .vspdother = 0,
                   .cooldownother = 0,
                   .xx = r.x,
                   .yy = r.y,
                   .spr = pose,
                   .name = "B"});
    g_.h.frames(4);
    EXPECT_EQ(r.image_index, c.index_after);
  }
}

// A server that sends 3,000 partner seed auras a second for 5 s, 50 a frame: never more than
// one partner aura, the newest, and the game stays connected.
TEST_F(FakeServer, AFloodOfPartnerSeedAurasKeepsOneAuraInEveryFrame) {
  World& w = g_.h.w();
  send<MsgId::LobbyInfoMsg>(lobby(14));
  ASSERT_TRUE(pump([&] { return w.exists(obj::o_client_arena); }));
  const auto azul = static_cast<std::uint16_t>(spr::s_semilla_aura_azul);
  const auto roja = static_cast<std::uint16_t>(spr::s_semilla_aura_roja);
  for (int frame = 0; frame < 300; ++frame) {
    for (int i = 0; i < 50; ++i)
      send<MsgId::PartnerSeedAura>({.seedspr = i % 2 ? azul : roja, .seedduration = 255});
    tcp_.run(0);
    g_.h.frames(1);
    ASSERT_LE(w.count(obj::o_semilla_aura_pc), 1) << "frame " << frame;
  }
  pump([] { return false; }, 5);
  EXPECT_EQ(w.count(obj::o_semilla_aura_pc), 1);
  EXPECT_EQ(w.first(obj::o_semilla_aura_pc)->sprite_index, spr::s_semilla_aura_azul);
  EXPECT_TRUE(w.exists(obj::o_client));
}

// Each frame handles its share of what the server sent, in order; the rest follows in the next
// frames, nothing lost.
TEST_F(FakeServer, AFrameHandlesItsShareOfMessagesAndTheRestFollowInOrder) {
  World& w = g_.h.w();
  send<MsgId::LobbyInfoMsg>(lobby(14));
  ASSERT_TRUE(pump([&] { return w.exists(obj::o_client_arena); }));
  auto* display = w.first_behaviour<ChatDisplay>(obj::o_online_chat_draw);
  ASSERT_NE(display, nullptr);
  const int n = 1000;
  for (int i = 0; i < n; ++i) send<MsgId::ChatLineMsg>({.line = std::to_string(i)});
  int newest = -1, frames = 0;
  while (newest < n - 1 && frames < 200) {
    tcp_.run(0);
    g_.h.frames(1);
    ++frames;
    const int now = display->chatline[0].empty() ? -1 : std::stoi(display->chatline[0]);
    EXPECT_LE(now - newest, kServerMessagesPerFrame) << "frame " << frames;
    newest = now;
  }
  ASSERT_EQ(newest, n - 1);
  EXPECT_GE(frames, n / kServerMessagesPerFrame);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(display->chatline[k], std::to_string(n - 1 - k));
  EXPECT_TRUE(w.exists(obj::o_client));
}

// A server that sends faster than the game can ever handle is a connection lost.
TEST_F(FakeServer, MoreMessagesThanCanWaitCountAsALostConnection) {
  World& w = g_.h.w();
  send<MsgId::LobbyInfoMsg>(lobby(14));
  ASSERT_TRUE(pump([&] { return w.exists(obj::o_client_arena); }));
  LogCapture log;
  for (int i = 0; i < 6000; ++i) send<MsgId::ChatLineMsg>({.line = "x"});
  ASSERT_TRUE(pump([&] { return !w.exists(obj::o_client); }, 60));
  EXPECT_TRUE(g_.boxed("Lost connection to server. (Timeout)"));
  pump([] { return false; }, 5);
  EXPECT_EQ(g_.h.room(), "rm_menu");
  EXPECT_EQ(g_.h.g().clientsocket, 0);
  EXPECT_NE(log.text().find("messages from the server waiting"), std::string::npos);
}

// The server goes away without a word, in the lobby, in the boss event's room or in a fight:
// the game says so, as for a time-out, shows the main menu and writes nothing more.
class LostServer : public FakeServer, public ::testing::WithParamInterface<RoomId> {};

TEST_P(LostServer, AClosedConnectionShowsTheTimeOutAndTheMainMenu) {
  World& w = g_.h.w();
  send<MsgId::LobbyInfoMsg>(lobby(14));
  ASSERT_TRUE(pump([&] { return w.exists(obj::o_client_arena); }));
  const RoomId where = GetParam();
  if (where == room::rm_map_2) {
    g_.h.g().online_maptogo = room::rm_map_2;
    send<MsgId::ArenaJoined>({.slot = 1});
  } else if (where == room::rm_event) {
    g_.h.g().servoficial = 1;
    w.goto_room(room::rm_event);
  }
  ASSERT_TRUE(pump([&] { return w.room() == where; }));
  pump([] { return false; }, 10);
  LogCapture log;
  tcp_.close(peer_);
  ASSERT_TRUE(pump([&] { return !w.exists(obj::o_client); }, 120));
  EXPECT_TRUE(g_.boxed("Lost connection to server. (Timeout)"));
  pump([] { return false; }, 200);  // past a lobby request's and a watchdog's period
  EXPECT_EQ(g_.h.room(), "rm_menu");
  EXPECT_EQ(g_.h.g().clientsocket, 0);
  EXPECT_EQ(log.text().find("not connected"), std::string::npos) << log.text();
}

INSTANTIATE_TEST_SUITE_P(Rooms, LostServer,
                         ::testing::Values(room::rm_client, room::rm_event, room::rm_map_2),
                         [](const ::testing::TestParamInfo<RoomId>& info) {
                           return std::string(room::name_of(info.param));
                         });

// The aura takes its picture in its first end step; the first state of a fight, sent before
// that, carries the picture all the same.
TEST_F(FakeServer, TheFirstStateOfAFightCarriesTheAurasPicture) {
  World& w = g_.h.w();
  send<MsgId::LobbyInfoMsg>(lobby(14));
  ASSERT_TRUE(pump([&] { return w.exists(obj::o_client_arena); }));
  g_.h.g().online_maptogo = room::rm_map_2;
  send<MsgId::ArenaJoined>({.slot = 1});
  ASSERT_TRUE(pump([&] { return w.room() == room::rm_map_2; }));
  forget();
  ASSERT_TRUE(pump([&] { return received(2).size() >= 2; }));
  const Instance* aura = w.first(obj::o_parent_p1_aura);
  ASSERT_NE(aura, nullptr);
  for (const auto& m : received(2)) {
    proto::Decoded d = proto::decode(m, proto::Direction::ToServer);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.message.as<MsgId::FighterStateMsg>().spraura, aura->sprite_index);
  }
}

// Percentages are cut, not rounded: 16 of 1700 is 0.94 and gives 0, and a negative life gives 0
// too. Arenas beyond the fourth start over with the first map, so arena 4 plays rm_map_1 and arena
// 7 rm_map_4.
TEST(OnlineClientRules, PercentagesAndTheStateInterval) {
  EXPECT_EQ(whole_percent(17, 1700), 1);
  EXPECT_EQ(whole_percent(16, 1700), 0);
  EXPECT_EQ(whole_percent(-50, 1700), 0);
  EXPECT_EQ(state_interval_frames(60), 2);
  EXPECT_EQ(state_interval_frames(45), 2);
  EXPECT_EQ(state_interval_frames(30), 1);
  EXPECT_EQ(state_interval_frames(20), 1);
  EXPECT_EQ(first_characters(std::string(26, 'n'), 17), std::string(17, 'n'));
  EXPECT_EQ(map_room_of(map_of_arena(4)), room::rm_map_1);
  EXPECT_EQ(map_room_of(map_of_arena(5)), room::rm_map_2);
  EXPECT_EQ(map_room_of(map_of_arena(7)), room::rm_map_4);
}

}  // namespace
}  // namespace qv::test
