// The game server over real sockets on 127.0.0.1: lobby, arenas, relay, chat, pings, boss record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/ini/ini_store.h"
#include "engine/log.h"
#include "tests/online/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

using proto::MsgId;

// Runs the real server and several socket clients in one process and compares the bytes each
// client receives with hand-written or encoded messages. A test starts the server, connects
// clients, places them in arenas by index, sends raw messages whose first byte is the id, and
// polls with until() for the answers. Where nothing should arrive, settle() comes first, since an
// inbox checked too early would be empty anyway. Ping tests move time by counted frames and by
// now_ms_, so their numbers are exact. Boss tests destroy and restart the server on the same save
// file.
Bytes state_bytes(std::uint16_t x, const std::string& name = "Nameless") {
  proto::FighterState s{
      .xscale = 1, .hp = 90, .ki = 40, .xx = x, .yy = 300, .spr = 17, .spraura = 2, .name = name};
  return proto::encode<MsgId::FighterStateMsg>(s);
}

// Takes its own copy, so the sender's message stays as it was for later comparisons. The message
// must not be empty, because byte 0 is overwritten. A state relayed under id 105 is expected to
// differ from what was sent in that byte alone.
Bytes with_id(Bytes b, std::uint8_t id) {
  b[0] = id;
  return b;
}

// Four header bytes, then an open flag and a waiting count for each arena in index order. Five
// arenas give 4 + 5 * 2 = 14 bytes. The second byte is 14 however many arenas are listed.
Bytes lobby(int players, std::vector<std::pair<int, int>> arenas) {
  Bytes b = {101, 14, static_cast<std::uint8_t>(players), static_cast<std::uint8_t>(arenas.size())};
  for (auto [open, waiting] : arenas) {
    b.push_back(static_cast<std::uint8_t>(open));
    b.push_back(static_cast<std::uint8_t>(waiting));
  }
  return b;
}

class Server : public ServerFixture {};

TEST_F(Server, LobbyInfoOnConnectAndOnRequest) {
  start({.arenas = 5});
  // Built directly instead of through connect(), because other tests find the inbox empty right
  // after connect(), and here the unrequested lobby message is the thing to see.
  clients_.push_back(std::make_unique<TestClient>(server_->port()));
  // The list holds pointers, so this reference stays valid when later clients make the vector
  // grow.
  TestClient& a = *clients_.back();
  ASSERT_TRUE(until([&] { return a.count(101) == 1; }));
  EXPECT_EQ(a.inbox()[0], lobby(1, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}));
  EXPECT_EQ(a.inbox()[0].size(), 14u);

  TestClient& b = connect();
  join(b, 2);
  // Without the clear, the count of 1 below would already be met by the message received on
  // connecting, and the answer to the request would go unchecked.
  a.clear();
  a.send({3});
  ASSERT_TRUE(until([&] { return a.count(101) == 1; }));
  // Both clients count as players although a is still in the lobby. Arena 2 stays open with one
  // waiting, because b holds one of its two slots.
  EXPECT_EQ(a.inbox()[0], lobby(2, {{1, 0}, {1, 0}, {1, 1}, {1, 0}, {1, 0}}));
  EXPECT_EQ(server_->total_players(), 2);
}

TEST_F(Server, JoinsTakeTheLeftThenTheRightSlotThenFindTheArenaFull) {
  start({.arenas = 5});
  TestClient& a = connect();
  TestClient& b = connect();
  TestClient& c = connect();
  EXPECT_EQ(join(a, 0), (Bytes{102, 1}));
  EXPECT_EQ(join(b, 0), (Bytes{102, 2}));
  EXPECT_EQ(join(c, 0), (Bytes{103}));
  // The second join closes the arena. The fighting count is in players, so one full arena gives 2.
  EXPECT_FALSE(server_->arenas()[0].open);
  EXPECT_EQ(server_->players_fighting(), 2);

  // An arena that does not exist gets no answer.
  c.send({1, 5});
  settle();
  EXPECT_TRUE(c.inbox().empty());
  // With five arenas the last index is 4, so the ignored 5 was the first one out of range. The
  // normal answer here also shows that the ignored join left c free to join.
  EXPECT_EQ(join(c, 4), (Bytes{102, 1}));
}

TEST_F(Server, AClientHoldingASlotIsAnsweredAsFull) {
  start({.arenas = 3});
  TestClient& a = connect();
  TestClient& b = connect();
  EXPECT_EQ(join(a, 0), (Bytes{102, 1}));
  EXPECT_EQ(join(a, 0), (Bytes{103}));  // never paired with itself
  EXPECT_EQ(join(a, 1), (Bytes{103}));  // never in two arenas
  // A slot of 0 is empty. The two refused joins must leave no trace, or b would be turned away
  // below from a slot nobody uses.
  EXPECT_EQ(server_->arenas()[0].slot2, 0);
  EXPECT_EQ(server_->arenas()[1].slot1, 0);
  EXPECT_EQ(join(b, 0), (Bytes{102, 2}));
}

// Two full arenas, one player waiting alone and one client in the lobby cover the places a message
// could leak to. The senders include the two clients with no partner, whose messages must vanish.
TEST_F(Server, RelaysReachTheArenaPartnerOnlyAndNobodyFromTheLobby) {
  start({.arenas = 5});
  auto [a, b] = pair_in(0);
  auto [c, d] = pair_in(1);
  TestClient& lone = connect();
  join(lone, 2);
  TestClient& lobby_client = connect();

  Bytes state = state_bytes(400);
  Bytes blast = proto::encode<MsgId::BlastMsg>({.spr = 4, .dir = -1, .spd = 15, .dmg = 16});
  Bytes skill = proto::encode<MsgId::SkillMsg>(
      {.dmg = 375, .tipo = 1, .spr = 972, .sprback = 971, .sprhead = 973, .spd = 10});
  Bytes aura = proto::encode<MsgId::SeedAuraMsg>({.seedspr = 1200, .seedduration = 10});
  a->send(state);
  b->send(blast);
  a->send(skill);
  b->send(aura);
  lone.send(state);
  lobby_client.send(blast);
  // Waiting for two messages on each side proves delivery. The settle after it gives a wrongly
  // addressed or doubled message time to show up before the inboxes are compared whole.
  ASSERT_TRUE(until([&] { return b->inbox().size() == 2 && a->inbox().size() == 2; }));
  settle();
  // Byte for byte the sender's message under the relayed id.
  EXPECT_EQ(b->inbox(), (std::vector<Bytes>{with_id(state, 105), with_id(skill, 110)}));
  EXPECT_EQ(a->inbox(), (std::vector<Bytes>{with_id(blast, 106), with_id(aura, 112)}));
  for (TestClient* other : {c, d, &lone, &lobby_client}) EXPECT_TRUE(other->inbox().empty());
}

TEST_F(Server, LeaveAndDisconnectTellThePartnerOnce) {
  start({.arenas = 5});
  auto [a, b] = pair_in(0);
  a->send({7});
  ASSERT_TRUE(until([&] { return b->count(104) == 1; }));
  EXPECT_TRUE(server_->arenas()[0].open);
  EXPECT_EQ(server_->arenas()[0].slot1, 0);
  EXPECT_EQ(server_->arenas()[0].slot2, 0);
  a->close();  // already out of the arena: nobody is told again
  settle();
  EXPECT_EQ(b->count(104), 1);
  // The whole inbox is counted as well as id 104, so a notice under another id would fail too.
  EXPECT_EQ(b->inbox().size(), 1u);

  auto [c, d] = pair_in(1);
  // Closing the socket without sending a leave must have the same effect on the partner and the
  // arena as message 7.
  d->close();
  ASSERT_TRUE(until([&] { return c->count(104) == 1; }));
  settle();
  EXPECT_EQ(c->inbox().size(), 1u);
  // The partner's departure has to free c's slot as well. If c still held it, the join below would
  // be answered with 103, since a client holding a slot is refused everywhere.
  EXPECT_TRUE(server_->arenas()[1].open);

  // Leaving an arena alone opens it and sends nothing.
  EXPECT_EQ(join(*c, 2), (Bytes{102, 1}));
  c->send({7});
  settle();
  EXPECT_TRUE(c->inbox().empty());
  EXPECT_TRUE(server_->arenas()[2].open);
  EXPECT_EQ(server_->arenas()[2].slot1, 0);
}

// One disconnect is one line, the server's, naming the failure when there was one.
TEST_F(Server, ADisconnectIsOneLogLine) {
  start();
  TestClient& orderly = connect();
  TestClient& reset = connect();
  struct Case {
    TestClient& client;
    void (TestClient::*end)();
    const char* line;
  };
  for (const Case& c :
       {Case{orderly, &TestClient::close, "disconnected (1 online)"},
        Case{reset, &TestClient::reset, "disconnected: Connection reset by peer"}}) {
    LogCapture log;
    const std::size_t before = server_->clients().size();
    (c.client.*c.end)();
    ASSERT_TRUE(until([&] { return server_->clients().size() < before; }));
    EXPECT_TRUE(log.contains(c.line)) << log.text();
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
  }
}

// Message 5 gives up one player's slot but keeps the arena shut. After a sends it, b counts as
// waiting and nobody as fighting, yet c is still refused. Once b sends it too, the arena opens and
// both slots can be taken again.
TEST_F(Server, FightOverKeepsTheArenaClosedUntilBothAreDone) {
  start({.arenas = 5});
  auto [a, b] = pair_in(0);
  TestClient& c = connect();
  a->send({5});
  settle();
  EXPECT_FALSE(server_->arenas()[0].open);
  EXPECT_EQ(server_->players_waiting(), 1);
  EXPECT_EQ(server_->players_fighting(), 0);
  EXPECT_TRUE(b->inbox().empty());  // nobody is told
  EXPECT_EQ(join(c, 0), (Bytes{103}));
  b->send({5});
  settle();
  EXPECT_TRUE(server_->arenas()[0].open);
  EXPECT_EQ(join(c, 0), (Bytes{102, 1}));
  EXPECT_EQ(join(*a, 0), (Bytes{102, 2}));  // a fight over frees the slot for a new fight
}

TEST_F(Server, ChatReachesEveryClientTheSenderIncluded) {
  start({.arenas = 5});
  auto [a, b] = pair_in(0);
  TestClient& c = connect();
  c.send(proto::encode<MsgId::Chat>({.line = "hola#todos"}));
  std::string long_line(200, 'x');
  a->send(proto::encode<MsgId::Chat>({.line = ""}));
  // Assembled by hand so that all 200 characters go over the wire, followed by the closing zero.
  // The server has to do the cutting, and 127 characters are expected back.
  Bytes raw_long = {12};
  raw_long.insert(raw_long.end(), long_line.begin(), long_line.end());
  raw_long.push_back(0);
  b->send(raw_long);
  Bytes hello = proto::encode<MsgId::ChatLineMsg>({.line = "hola#todos"});
  // An empty line is still passed on, as the id and the closing zero.
  Bytes empty = {113, 0};
  Bytes cut = proto::encode<MsgId::ChatLineMsg>({.line = std::string(127, 'x')});
  for (TestClient* t : {a, b, &c}) {
    ASSERT_TRUE(until([&] { return t->count(113) == 3; }));
    EXPECT_EQ(t->with_id(113), (std::vector<Bytes>{hello, empty, cut}));
  }
}

TEST_F(Server, MalformedMessagesAreLoggedAndDroppedAndTheConnectionStays) {
  start({.arenas = 5});
  // The capture must exist before the bad messages are sent, or their log lines would be missed.
  LogCapture log;
  TestClient& a = connect();
  a.send({1});             // a join without its arena
  a.send({12, 'h', 'i'});  // chat without its zero
  a.send({12, 0xFF, 0});   // not UTF-8
  a.send({50});            // no such message
  a.send({107});           // a message for clients
  settle();
  EXPECT_TRUE(a.inbox().empty());
  EXPECT_TRUE(log.contains("msg_join_arena (1): too short")) << log.text();
  // A normal answer after five bad messages shows that the connection survived and that the server
  // still finds where the next frame starts.
  EXPECT_EQ(join(a, 0), (Bytes{102, 1}));

  // A frame longer than 1024 bytes closes that connection only; its partner is told.
  TestClient& b = connect();
  EXPECT_EQ(join(b, 0), (Bytes{102, 2}));
  // These two bytes are a frame length, low byte first: 0x0401 is 1025, one more than allowed. No
  // body follows, so the length alone must close the connection.
  a.write_raw({0x01, 0x04});
  ASSERT_TRUE(until([&] { return b.count(104) == 1; }));
  EXPECT_TRUE(until([&] { return a.ended(); }));
  EXPECT_EQ(server_->clients().size(), 1u);
}

// The first ping cycle falls on frame 60 and the others follow 180 frames apart, so the ninth is
// at 60 + 8 * 180 = 1500 and the tenth at 1680. One silent client is in an arena and the other in
// the lobby, because the timeout must reach both.
TEST_F(Server, SilentClientsGetNinePingsThenATimeout) {
  start({.arenas = 5});
  TestClient& talker = connect();
  auto [silent, partner] = pair_in(0);
  TestClient& silent2 = connect();
  // Sends one pong for each ping received and then empties the inbox. That is why the answering
  // clients show a single ping at the end while the silent one has gathered nine.
  auto answer = [&] {
    for (TestClient* t : {&talker, partner}) {
      for (int i = t->count(107); i > 0; --i) t->send({6});
      t->clear();
    }
  };
  frames(59);
  EXPECT_EQ(silent->count(107), 0);
  frames(1);  // the first cycle, 60 frames after the start
  EXPECT_TRUE(until([&] { return silent->count(107) == 1 && talker.count(107) == 1; }));
  answer();
  for (int cycle = 2; cycle <= 9; ++cycle) {
    frames(180);
    EXPECT_TRUE(until([&] { return silent->count(107) == cycle; })) << cycle;
    answer();
  }
  frames(179);
  settle(50);
  EXPECT_EQ(silent->count(108), 0);
  EXPECT_EQ(silent2.count(108), 0);
  frames(1);  // the tenth cycle: both silent clients go, the others get their ping
  EXPECT_TRUE(until([&] { return silent->ended() && silent2.ended(); }));
  // The tenth cycle sends a silent client the timeout message 108 in place of another ping, so the
  // count stays at nine.
  EXPECT_EQ(silent->count(107), 9);
  EXPECT_EQ(silent->count(108), 1);
  EXPECT_EQ(silent2.count(108), 1);
  EXPECT_TRUE(until([&] { return partner->count(104) == 1 && partner->count(107) == 1; }));
  EXPECT_EQ(talker.count(107), 1);
  EXPECT_EQ(server_->clients().size(), 2u);
}

TEST_F(Server, PingTimesAreMeasuredAndSentInOneByte) {
  start({.arenas = 5});
  TestClient& a = connect();
  TestClient& b = connect();
  frames(60);
  ASSERT_TRUE(until([&] { return a.count(107) == 1 && b.count(107) == 1; }));
  // The clock is moved by hand between the ping and the pong, so the measured time is exactly 42
  // ms however slow the sockets are.
  now_ms_ += 42;
  a.send({6});
  ASSERT_TRUE(until([&] { return a.count(109) == 1; }));
  EXPECT_EQ(a.with_id(109)[0], (Bytes{109, 42}));
  now_ms_ += 1500;  // 1542 ms after the cycle: recorded as 1000, sent as 255
  b.send({6});
  ASSERT_TRUE(until([&] { return b.count(109) == 1; }));
  EXPECT_EQ(b.with_id(109)[0], (Bytes{109, 255}));
  // The argument is a position in the client list, not a client. The record keeps up to 1000 while
  // the message byte stops at 255.
  EXPECT_EQ(server_->ping_at(0), 42);
  EXPECT_EQ(server_->ping_at(1), 1000);

  // The list closes up; the ping shown at a position stays until that position's next pong.
  a.close();
  ASSERT_TRUE(until([&] { return server_->clients().size() == 1; }));
  EXPECT_EQ(server_->ping_at(0), 42);
  // No new ping was sent, so this pong is measured from the same cycle as before. It gives 1542 ms
  // again, stored as 1000, now at position 0 because b moved up.
  b.send({6});
  ASSERT_TRUE(until([&] { return b.count(109) == 2; }));
  EXPECT_EQ(server_->ping_at(0), 1000);
}

TEST_F(Server, AFloodOfRandomFramesLeavesTheOtherPairsRelaying) {
  start({.arenas = 5});
  auto [a, b] = pair_in(0);
  auto [c, d] = pair_in(1);
  TestClient& flood = connect();
  // The fixed seed makes every run send the same frames, so a failure can be repeated.
  std::mt19937 rng(1234);
  Bytes burst;
  int sent = 0;
  for (int round = 0; round < 40; ++round) {
    burst.clear();
    for (int i = 0; i < 50; ++i) {
      // Lengths run from 1 to 1024: never empty, so m[0] exists, and never over the limit that
      // would close the connection. Both watched arenas are full, so a random join cannot disturb
      // the pairs.
      Bytes m(1 + rng() % 1024);
      for (auto& byte : m) byte = static_cast<std::uint8_t>(rng());
      // About half the frames get an id from 1 to 12, so that many get past the id check and
      // random bytes reach the message readers.
      if (rng() % 2) m[0] = static_cast<std::uint8_t>(1 + rng() % 12);
      proto::append_frame(m, burst);
    }
    flood.write_raw(burst);
    // The round number travels as x, which makes each state different. A lost, repeated or
    // reordered relay then shows up in the comparison below.
    a->send(state_bytes(static_cast<std::uint16_t>(round)));
    c->send(state_bytes(static_cast<std::uint16_t>(round)));
    ++sent;
    turn(1);
  }
  // Counts id 105 alone, since a random frame that happens to be valid chat may also land in these
  // inboxes.
  ASSERT_TRUE(until([&] { return b->count(105) == sent && d->count(105) == sent; }, 5000));
  for (int i = 0; i < sent; ++i) {
    EXPECT_EQ(b->with_id(105)[static_cast<std::size_t>(i)],
              with_id(state_bytes(static_cast<std::uint16_t>(i)), 105));
  }
  EXPECT_FALSE(flood.ended());
}

TEST_F(Server, BossRecordIsSavedOneFrameAfterAKillAndReadAtTheNextStart) {
  TempDir dir;
  std::string path = dir.file("quarvexgame.ini");
  start({.official = true, .save_path = path});
  TestClient& a = connect();
  a.send(proto::encode<MsgId::BossKilled>({.name = "Ana"}));
  a.send({10, 0x1B, 'B', 'o', '\n', 0});  // control characters never reach the record
  settle();
  EXPECT_EQ(server_->boss_level(), 2);
  // The record must not be written in this step, only in the next one. The file check between the
  // two steps pins that delay.
  server_->step();  // the kills' own frame
  EXPECT_FALSE(std::filesystem::exists(path));
  server_->step();
  {
    IniStore ini;
    ASSERT_TRUE(ini.open(path));
    // The defaults -1 and "?" differ from all expected values, so a missing key fails. For the
    // third name this also tells an empty stored name from one that was never written.
    EXPECT_EQ(ini.read_real("Server", "bossdeaths", -1), 2);
    EXPECT_EQ(ini.read_string("Server", "lastkillname", "?"), "Bo");
    EXPECT_EQ(ini.read_string("Server", "lastkillname2", "?"), "Ana");
    EXPECT_EQ(ini.read_string("Server", "lastkillname3", "?"), "");
  }
  // The old server must be gone before the new one starts, so that the record can come only from
  // the file.
  clients_.clear();
  server_.reset();
  start({.official = true, .save_path = path});
  TestClient& b = connect();
  b.send({9});
  ASSERT_TRUE(until([&] { return b.count(111) == 1; }));
  // The level takes two bytes, low byte first, then come three names, newest first, each ended by
  // a zero. The last zero is the empty third name.
  EXPECT_EQ(b.inbox()[0], (Bytes{111, 2, 0, 'B', 'o', 0, 'A', 'n', 'a', 0, 0}));
}

TEST_F(Server, BossLevelWrapsAfter300AndAStoredLevelOutsideTheRangeReadsAsZero) {
  TempDir dir;
  std::string path = dir.file("quarvexgame.ini");
  // Opening the stream truncates the old file, and the temporary closes at the end of the
  // statement, so the next start reads the complete new text.
  auto store_level = [&](const std::string& level) {
    std::ofstream(path) << "[Server]\nbossdeaths = " << level << "\nlastkillname = Old\n";
  };
  // Above the range, below it, not whole, far too large and not a number. The stored name must
  // survive in each case even though the level is dropped.
  for (std::string bad : {"301", "-1", "2.5", "1e9", "abc"}) {
    store_level(bad);
    clients_.clear();
    server_.reset();
    start({.official = true, .save_path = path});
    EXPECT_EQ(server_->boss_level(), 0) << bad;
    EXPECT_EQ(server_->boss_winners()[0], "Old");
  }
  store_level("300");
  clients_.clear();
  server_.reset();
  start({.official = true, .save_path = path});
  EXPECT_EQ(server_->boss_level(), 300);
  TestClient& a = connect();
  std::string long_name = "ÑandúÑandúÑandúÑandú";  // 20 code points
  a.send(proto::encode<MsgId::BossKilled>({.name = ""}));
  Bytes raw = {10};
  raw.insert(raw.end(), long_name.begin(), long_name.end());
  raw.push_back(0);
  a.send(raw);
  settle();
  EXPECT_EQ(server_->boss_level(), 1);  // 300, then 0, then 1
  // 17 of the 20 code points are kept, which is 24 of 28 bytes, and no two-byte letter is split.
  EXPECT_EQ(server_->boss_winners()[0], "ÑandúÑandúÑandúÑa");
  // A kill with an empty name still takes a place and pushes the older names down.
  EXPECT_EQ(server_->boss_winners()[1], "");
  EXPECT_EQ(server_->boss_winners()[2], "Old");
}

// Whatever the server answers, fans out or relays comes out of its sender's own budget: past
// it the message is dropped with one log line and the sender stays connected; a second later
// the budget has grown back by its rate.
TEST_F(Server, EachKindOfRequestSpendsOnlyItsSendersOwnBudget) {
  struct Case {
    BudgetKind kind;
    Bytes message;
    std::uint8_t answer;  // what the server sends for each message taken
    bool from_fighter;    // sent by a client in an arena, answered to its partner
  };
  const Case cases[] = {
      {BudgetKind::Chat, proto::encode<MsgId::Chat>({.line = "hi"}), 113, false},
      {BudgetKind::Lobby, {3}, 101, false},
      {BudgetKind::Join, {1, 0}, 103, false},  // arena 0 is full
      {BudgetKind::Pong, {6}, 109, false},
      {BudgetKind::BossInfo, {9}, 111, false},
      {BudgetKind::State, state_bytes(7), 105, true},
      {BudgetKind::Attack, proto::encode<MsgId::BlastMsg>({.spr = 1, .dir = 1, .spd = 5}), 106,
       true},
      {BudgetKind::SeedAura, proto::encode<MsgId::SeedAuraMsg>({.seedspr = 1}), 112, true},
  };
  start({.arenas = 5, .official = true});
  const ServerBudgets& budgets = server_->settings().budgets;
  auto [fighter, partner] = pair_in(0);
  for (const Case& c : cases) {
    TestClient& sender = c.from_fighter ? *fighter : connect();
    TestClient& receiver = c.from_fighter ? *partner : sender;
    const Budget& b = budgets[c.kind];
    const int burst = static_cast<int>(b.burst);
    const int refill = static_cast<int>(std::min(b.per_second, b.burst));
    receiver.clear();
    LogCapture log;
    for (int i = 0; i < burst + 20; ++i) sender.send(c.message);
    EXPECT_TRUE(until([&] { return receiver.count(c.answer) == burst; })) << int(c.answer);
    settle();
    EXPECT_EQ(receiver.count(c.answer), burst) << int(c.answer);
    EXPECT_NE(log.text().find("past its budget"), std::string::npos) << int(c.answer);
    now_ms_ += 1000;
    for (int i = 0; i < burst + 20; ++i) sender.send(c.message);
    EXPECT_TRUE(until([&] { return receiver.count(c.answer) == burst + refill; }));
    settle();
    EXPECT_EQ(receiver.count(c.answer), burst + refill) << int(c.answer);
    EXPECT_FALSE(sender.ended()) << int(c.answer);
  }
  TestClient& winner = connect();
  for (int i = 0; i < 20; ++i) winner.send(proto::encode<MsgId::BossKilled>({.name = "W"}));
  settle();
  EXPECT_EQ(server_->boss_level(), static_cast<int>(budgets[BudgetKind::BossWin].burst));
}

// Wins that keep coming, one a frame, never push the save back: the first is on disk in the
// frame after its own, and none waits longer than the gap between two saves. So a kill of the
// server loses at most that gap's wins.
TEST_F(Server, BossWinsThatKeepComingReachTheDiskWithinTheGapBetweenSaves) {
  TempDir dir;
  const std::string path = dir.file("quarvexgame.ini");
  ServerSettings s{.official = true, .save_path = path};
  s.budgets[BudgetKind::BossWin] = {1000, 1000};
  start(s);
  TestClient& a = connect();
  auto on_disk = [&] {
    IniStore ini;
    if (!std::filesystem::exists(path) || !ini.open(path)) return -1;
    return static_cast<int>(ini.read_real("Server", "bossdeaths", -1));
  };
  const int gap = server_->settings().min_save_gap_frames;
  for (int win = 1; win <= 150; ++win) {
    a.send(proto::encode<MsgId::BossKilled>({.name = "W"}));
    ASSERT_TRUE(until([&] { return server_->boss_level() == win; }));
    server_->step();
    if (win >= 2) {
      EXPECT_GE(on_disk(), win - gap - 1) << "win " << win;
    }
  }
  server_.reset();  // gone without its shutdown save, as a killed server
  EXPECT_GE(on_disk(), 150 - gap - 1);
}

// A peer that stops reading is dropped once its queue is full, and its partner is told.
class ServerWithSmallQueues : public ServerFixture {
 protected:
  // Small limits let the queue of a client that does not read fill up after little traffic.
  ServerWithSmallQueues() : ServerFixture({.outbound_limit = 16 * 1024, .send_buffer = 4096}) {}
};

TEST_F(ServerWithSmallQueues, AClientThatStopsReadingIsDroppedAndItsPartnerTold) {
  start({.arenas = 5});
  TestClient& stalled = connect(2048);
  TestClient& partner = connect();
  EXPECT_EQ(join(stalled, 0), (Bytes{102, 1}));
  EXPECT_EQ(join(partner, 0), (Bytes{102, 2}));
  auto [c, d] = pair_in(1);
  stalled.stop_reading();
  // A second's worth of states a round, each round a second later: all within the budget.
  Bytes burst;
  const double per_round = ServerSettings{}.budgets[BudgetKind::State].burst;
  for (int i = 0; i < per_round; ++i)
    proto::append_frame(state_bytes(static_cast<std::uint16_t>(i)), burst);
  for (int round = 0; round < 200 && partner.count(104) == 0; ++round) {
    now_ms_ += 1000;
    partner.write_raw(burst);
    c->send(state_bytes(static_cast<std::uint16_t>(round)));
    turn(1);
  }
  ASSERT_TRUE(until([&] { return partner.count(104) == 1; }));
  EXPECT_EQ(server_->clients().size(), 3u);
  EXPECT_TRUE(server_->arenas()[0].open);
  // The other pair was never held up.
  int relayed = d->count(105);
  c->send(state_bytes(9999));
  EXPECT_TRUE(until([&] { return d->count(105) == relayed + 1; }));
}

}  // namespace
}  // namespace qv::test
