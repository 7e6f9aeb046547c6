// Hosting from the game: the LAN host, the dedicated host mode, o_server serving real sockets
// on 127.0.0.1, and the status screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "art/painted_artwork.h"
#include "core/fighter_data.h"
#include "core/game.h"
#include "core/save_file.h"
#include "engine/ini/ini_store.h"
#include "engine/log.h"
#include "engine/sdl/shot.h"
#include "online/hosted_server.h"
#include "online/hosting.h"
#include "online/online_numbers.h"
#include "online/status_screen.h"
#include "qv_build_settings.h"
#include "qv_sound_ids.h"
#include "tests/online/server_fixture.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

// A headless game whose prompts take their answers from `answers` (an --input script).
class HostingGame {
 public:
  // The members are built in the order h, script_, prompts_, as declared below. The prompts point
  // at the script and read the frame number from h, so both must exist first.
  explicit HostingGame(const std::string& answers = "")
      : script_(InputScript::parse(answers, "test")),
        prompts_(&script_, [this] { return static_cast<long long>(h.w().frame()); }) {
    // Set before start(), so the scripted prompts are in place from the first frame on.
    h.set_prompts(&prompts_);
    h.start();
    h.frames(2);  // on to the main menu
  }
  // prompts_ is destroyed before h, so the game must let go of the pointer first.
  ~HostingGame() { h.set_prompts(nullptr); }

  const std::vector<PromptRecord>& prompts() const { return prompts_.records(); }
  // Messages are recorded beside questions, so comparing this list also proves that no further
  // prompt came up.
  std::vector<std::string> captions() const {
    std::vector<std::string> out;
    for (const PromptRecord& r : prompts()) out.push_back(r.caption);
    return out;
  }
  // Asks the socket for its port, because a host started on port 0 gets a free one that the
  // answers do not tell.
  int port() { return h.game.tcp.local_port(static_cast<SocketId>(h.g().server)); }
  // Null while no o_server exists. The server belongs to that behaviour, so fetch it again after
  // frames instead of keeping the pointer.
  const GameServer* server() {
    auto* s = h.w().first_behaviour<HostedServer>(obj::o_server);
    return s ? s->server() : nullptr;
  }
  // Frames, with the client reading between them, until `done()` (at most ~3 s).
  template <class Done>
  bool frames_until(TestClient& c, Done done) {
    // The limit is in real time, not frames, since the bytes travel over real sockets.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Game and client share one thread: without the turn for each, one side would wait for data
      // that the other never gets to send or read.
      h.frames(1);
      c.read();
    }
    // Asks once more, so a condition met by the last frame before the deadline still counts.
    return done();
  }
  void go_to(std::string_view room) {
    h.w().goto_room(h.rooms().number_of(room));
    // The requested room change gets a frame to take effect before the test goes on.
    h.frames(1);
  }
  // Takes display pixels, not view coordinates. Press and release fall in separate frames, so the
  // game can see the finger down before it is up.
  void tap(double display_x, double display_y) {
    h.w().input().touch_down(0, display_x, display_y);
    h.frames(1);
    h.w().input().touch_up(0);
    h.frames(1);
  }

  HeadlessGame h;

 private:
  InputScript script_;
  ScriptedPrompts prompts_;
};

// The texts drawn at (x, y) in the last frame.
std::vector<std::string> texts_at(const RecordingRenderer& r, double x, double y) {
  std::vector<std::string> out;
  for (const DrawCall& c : r.last()) {
    // Exact comparison works here because the screen's positions are small whole numbers, which
    // doubles hold exactly.
    if (c.kind == DrawCall::Text && c.x == x && c.y == y) out.push_back(c.text);
  }
  return out;
}

TEST(LanHost, TheButtonsDefaultsServeARealClientOnTheStatusScreen) {
  // Just the port has an answer; the next two prompts fall back on their defaults, as the 10 and 5
  // in the globals show.
  HostingGame game("0 answer 0\n");  // port 0: a free one, so parallel runs never collide
  game.go_to("rm_server_list");
  // The button stands at (400, 330) of the 800 by 400 view, stretched over 1280 by 720.
  game.tap(400 * 1.6, 330 * 1.8);

  ASSERT_EQ(game.captions(), (std::vector<std::string>{"Port: ", "Max Players: ", "Arenas: "}));
  EXPECT_EQ(game.prompts()[0].def, "8636");
  EXPECT_EQ(game.prompts()[1].def, "10");
  EXPECT_EQ(game.prompts()[2].def, "5");
  EXPECT_EQ(game.h.g().maxplayers, 10);
  EXPECT_EQ(game.h.g().maxarenas, 5);
  EXPECT_EQ(game.h.g().servoficial, 0);
  game.h.frames(1);
  EXPECT_EQ(game.h.room(), "rm_server");
  ASSERT_NE(game.server(), nullptr);
  ASSERT_GT(game.port(), 0);

  TestClient client(game.port());
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(game.frames_until(client, [&] { return client.count(101) == 1; }));
  // The whole message is compared byte for byte, so a change in its length or field order fails
  // here.
  EXPECT_EQ(client.inbox().front(), (Bytes{101, 14, 1, 5, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
  // Emptied so that front() below is the reply to the join and not the earlier message.
  client.clear();
  client.send(proto::encode<proto::MsgId::JoinArena>({.arena = 2}));
  ASSERT_TRUE(game.frames_until(client, [&] { return !client.inbox().empty(); }));
  EXPECT_EQ(client.inbox().front(), (Bytes{102, 1}));

  // The counts are read from the last drawn frame, so one more is drawn after the join was
  // answered.
  game.h.frames(1);
  const RecordingRenderer& r = game.h.renderer;
  EXPECT_EQ(texts_at(r, 16, 32), (std::vector<std::string>{"Players online: 1"}));
  EXPECT_EQ(texts_at(r, 16, 64), (std::vector<std::string>{"Total players: 1"}));
  EXPECT_EQ(texts_at(r, 16, 128), (std::vector<std::string>{"Players waiting: 1"}));
  EXPECT_EQ(texts_at(r, 16, 160), (std::vector<std::string>{"Players fighting: 0"}));
  EXPECT_TRUE(texts_at(r, 16, 224).empty()) << "a LAN host shows no boss lines";
  EXPECT_EQ(game.h.audio.playing().size(), 0u) << "the hosting device stays silent";
}

// The server list's help button answers with its message alone, without the click.
TEST(ServerList, TheHelpButtonShowsItsMessageWithoutAClick) {
  HostingGame game;
  game.go_to("rm_server_list");
  // Drops sounds made on the way to this room; what follows comes from the tap.
  game.h.audio.clear_history();
  game.tap(740 * 1.6, 360 * 1.8);
  ASSERT_EQ(game.captions().size(), 1u);
  EXPECT_EQ(game.prompts()[0].kind, PromptRecord::Message);
  // rfind with position 0 tests the beginning alone, so the rest of the message may change freely.
  EXPECT_EQ(game.captions()[0].rfind("You need to give your local IP", 0), 0u);
  for (const auto& p : game.h.audio.history()) EXPECT_NE(p.sound, snd::sn_click);
}

// A typed address is never an official server, also right after one: no boss event there.
TEST(ServerList, ATypedAddressNeverOffersTheBossEvent) {
  TcpService tcp;
  // The server at the typed address really is official, and the flag is set to 1 below as if left
  // by an earlier connection. The flag must be cleared all the same, because the address was
  // typed.
  GameServer server(tcp, {.port = 0, .official = true, .bind = "127.0.0.1"});
  ASSERT_TRUE(server.start());
  // The first answer goes to the IP prompt, the second to the port prompt.
  HostingGame game("0 answer 127.0.0.1\n0 answer " + std::to_string(server.port()) + "\n");
  game.h.g().servoficial = 1;
  game.go_to("rm_server_list");
  game.tap(400 * 1.6, 260 * 1.8);  // Connect to IP
  ASSERT_EQ(game.captions(), (std::vector<std::string>{"IP: ", "Port: "}));
  EXPECT_EQ(game.h.g().servoficial, 0);
  game.h.frames(1);
  ASSERT_EQ(game.h.room(), "rm_char_sel");
  // Chooses the fighter directly instead of tapping through the selection room, then enters the
  // client room by hand.
  scr_fighter_stats(game.h.game, 1, Side::Player);
  game.go_to("rm_client");
  game.h.frames(1);
  EXPECT_FALSE(game.h.w().exists(obj::o_button_event));
}

TEST(LanHost, AStartThatFailsShowsTheMessageAndRestartsTheGame) {
  TcpService other;
  // Holds a port for the whole test, so the "port in use" case meets a real conflict. Port 0 lets
  // the system pick a free one.
  SocketId taken = other.create_server(0, 1);
  ASSERT_GT(taken, 0);
  const std::string busy = std::to_string(other.local_port(taken));
  struct Case {
    const char* what;
    std::string answers;  // port, players, arenas
  };
  // Each list stops at the bad value, and the prompts after it take their defaults. In the "no
  // players" case the port is 0, the players 0 and the arenas stay at the default.
  const Case cases[] = {
      {"port in use", "0 answer " + busy + "\n"},
      {"port above 65535", "0 answer 70000\n"},
      {"port not whole", "0 answer 8636.5\n"},
      {"no players", "0 answer 0\n0 answer 0\n"},
      {"players above 255", "0 answer 0\n0 answer 256\n"},
      {"no arenas", "0 answer 0\n0 answer 10\n0 answer 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostingGame game(c.answers);
    host_lan_server(game.h.game);
    // Three questions and one message: a bad value is refused after the last question, so even
    // port 70000 is followed by the players and arenas prompts.
    ASSERT_EQ(game.prompts().size(), 4u);
    EXPECT_EQ(game.prompts()[3].kind, PromptRecord::Message);
    EXPECT_EQ(game.prompts()[3].caption, "Error creating the server.");
    // The failed start had already been given a player count, so 0 shows that the restart reset
    // the globals.
    EXPECT_EQ(game.h.g().maxplayers, 0) << "the globals start again";
    game.h.frames(3);
    EXPECT_EQ(game.h.room(), "rm_menu");
    EXPECT_FALSE(game.h.w().exists(obj::o_server));
  }
}

// Handed to the host function by the tests, so they do not depend on the code set in the build.
constexpr std::string_view kCode = "24680";

TEST(DedicatedHost, TheRightCodeHostsAnOfficialServerAndIsNeverLogged) {
  // Created before the game, so the log of the start-up is searched as well.
  LogCapture log;
  // Answers the password and the port; players and arenas keep their defaults, 50 and 12.
  HostingGame game("0 answer 24680\n0 answer 0\n");
  {
    // The inner block ends this SaveAccess before hosting starts, so the server begins with level
    // 7 and the three names already written.
    SaveAccess save(game.h.game);
    save.write(save::kBossDeaths, 7);
    save.write_text(save::kLastKillName, "Ann");
    save.write_text(save::kLastKillName2, "Bo");
    save.write_text(save::kLastKillName3, "Cy");
  }
  host_dedicated_server(game.h.game, kCode);
  ASSERT_EQ(game.captions(),
            (std::vector<std::string>{"Password: ", "Port: ", "Players: ", "Arenas: "}));
  EXPECT_EQ(game.prompts()[0].kind, PromptRecord::Masked);
  EXPECT_TRUE(game.prompts()[0].confirmed);
  EXPECT_EQ(game.prompts()[0].answer, "") << "the typed code is not kept";
  EXPECT_EQ(game.prompts()[1].def, "8303");
  EXPECT_EQ(game.prompts()[2].def, "50");
  EXPECT_EQ(game.prompts()[3].def, "12");
  EXPECT_EQ(game.h.g().servoficial, 1);
  game.h.frames(2);
  EXPECT_EQ(game.h.room(), "rm_server");
  EXPECT_EQ(log.text().find(kCode), std::string::npos) << log.text();

  // The status screen of an official server: the boss lines and 50 ping places.
  const RecordingRenderer& r = game.h.renderer;
  EXPECT_EQ(texts_at(r, 16, 224), (std::vector<std::string>{"Boss level: 7"}));
  EXPECT_EQ(texts_at(r, 16, 256), (std::vector<std::string>{"Boss killed by: Ann Bo Cy"}));
  EXPECT_EQ(texts_at(r, 300, 2), (std::vector<std::string>{"0"}));
  // Place 49 is column 4, row 1: x = 300 + 4 * 50 = 500 and y = 2 + 24 = 26. The next place, at y
  // 50, must be empty because 50 players use places 0 to 49.
  EXPECT_EQ(texts_at(r, 500, 26), (std::vector<std::string>{"0"}));  // position 49
  EXPECT_TRUE(texts_at(r, 500, 50).empty());
  int texts = 0;
  for (const DrawCall& c : r.last()) {
    if (c.kind != DrawCall::Text) continue;
    ++texts;
    EXPECT_EQ(c.font, 2);
    EXPECT_EQ(c.colours[0], kBlack);
  }
  // Four count lines, two boss lines and one text for each of the 50 ping places; any other text
  // on the screen breaks the sum.
  EXPECT_EQ(texts, 6 + 50);
  EXPECT_EQ(r.clear_colour(), kWhite);

  // As the player sees it: black text on white, the boss lines under the counts.
  PaintedArtwork art{QV_DATA_DIR};
  Image shot = render_shot(r.last(), r.view(), 800, 400, game.h.sprites(), art, kWhite);
  ASSERT_EQ(shot.w, 800);
  // Counts dark pixels in a box whose right and bottom limits are left out. The colour is compared
  // as one number, which sorts the greys between black text and white ground by brightness.
  auto dark_in_band = [&](int x1, int x2, int y1, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += (shot.at(x, y) & 0xFFFFFF) < 0x404040;
    return n;
  };
  EXPECT_EQ(shot.at(790, 390) & 0xFFFFFF, 0xFFFFFFu);
  // A low bound instead of an exact count, so the shapes of the letters may change while a missing
  // line still fails.
  EXPECT_GT(dark_in_band(16, 200, 256, 280), 20) << "Boss killed by";
  EXPECT_EQ(dark_in_band(0, 800, 310, 400), 0) << "nothing under the boss lines";
  // x 550 is the sixth column, which starts at place 60.
  EXPECT_EQ(dark_in_band(550, 600, 0, 400), 0) << "50 players fill no column at x 550";

  // A boss win reported by a client reaches the game's save file.
  TestClient client(game.port());
  ASSERT_TRUE(game.frames_until(client, [&] { return client.count(101) == 1; }));
  client.send(proto::encode<proto::MsgId::BossKilled>({.name = "Dee"}));
  // Waits for the server's own level to go from 7 to 8; the frames after it let the win reach the
  // save.
  ASSERT_TRUE(game.frames_until(client, [&] { return game.server()->boss_level() == 8; }));
  game.h.frames(2);
  SaveAccess save(game.h.game);
  EXPECT_EQ(save.read(save::kBossDeaths, 0), 8);
  EXPECT_EQ(save.read_text(save::kLastKillName, ""), "Dee");
  // The new name pushes the others down: Ann, Bo, Cy becomes Dee, Ann, Bo, and Cy drops out.
  EXPECT_EQ(save.read_text(save::kLastKillName3, ""), "Bo");
}

TEST(DedicatedHost, AWrongOrEmptyCodeShowsWrongPasswordAndNothingElse) {
  // The third answer is the right code with one digit more, so a comparison of the beginning alone
  // would let it in.
  for (const char* answer : {"0 answer 13579\n", "0 answer\n", "0 answer 246800\n", ""}) {
    SCOPED_TRACE(answer);
    LogCapture log;
    HostingGame game(answer);
    host_dedicated_server(game.h.game, kCode);
    // Exactly two captions: after a wrong code the port is not asked for.
    ASSERT_EQ(game.captions(), (std::vector<std::string>{"Password: ", "Wrong password"}));
    game.h.frames(2);
    EXPECT_EQ(game.h.room(), "rm_menu");
    EXPECT_EQ(game.h.g().servoficial, 0);
    EXPECT_EQ(game.h.g().server, 0);
    // A wrong guess must stay out of the log too, as it may be a near miss of the real code.
    EXPECT_EQ(log.text().find("13579"), std::string::npos) << log.text();
  }
}

// Without a code in the build the mode stays shut: the O key still asks, and no answer, the
// empty one included, opens it.
TEST(DedicatedHost, AnEmptyAccessCodeTurnsTheModeOff) {
  for (const char* answer : {"0 answer\n", "0 answer 24680\n"}) {
    SCOPED_TRACE(answer);
    HostingGame game(answer);
    host_dedicated_server(game.h.game, "");
    ASSERT_EQ(game.captions(), (std::vector<std::string>{"Password: ", "Wrong password"}));
    game.h.frames(2);
    EXPECT_EQ(game.h.g().servoficial, 0);
    EXPECT_EQ(game.h.g().server, 0);
  }

  // The O key in the server list of a build without a code.
  if (!std::string_view(build::kHostAccessCode).empty()) GTEST_SKIP() << "this build has a code";
  // From here the real key is pressed, so the game uses the build's own code and not one passed
  // in. Key down and key up get a frame each, as in tap().
  HostingGame game;
  game.go_to("rm_server_list");
  game.h.w().input().key_event(key::kO, true);
  game.h.frames(1);
  game.h.w().input().key_event(key::kO, false);
  game.h.frames(1);
  EXPECT_EQ(game.captions(), (std::vector<std::string>{"Password: ", "Wrong password"}));
  EXPECT_EQ(game.h.room(), "rm_server_list");
}

TEST(DedicatedHost, AccessCodesCompareExactly) {
  EXPECT_TRUE(access_code_matches("24680", "24680"));
  // A shorter, a longer and a same-length code, then spaces at either end: nothing is trimmed or
  // cut before comparing.
  for (std::string_view typed : {"", "2468", "246800", "24681", " 24680", "24680 "})
    EXPECT_FALSE(access_code_matches(typed, "24680")) << typed;
}

TEST(StatusScreen, PingPlacesFillColumnsOfTwelveAndTheLastColumnHoldsTheRest) {
  struct Row {
    std::size_t k;
    double x, y;
  };
  // The column is k / 12, at most 5, and the row is what remains. 59 gives column 4, row 11, so
  // (500, 266). 254, the last place with 255 players, stays in column 5 at row 254 - 60 = 194.
  for (Row row : {Row{0, 300, 2}, Row{11, 300, 266}, Row{12, 350, 2}, Row{59, 500, 266},
                  Row{60, 550, 2}, Row{61, 550, 26}, Row{254, 550, 2 + 24 * 194}}) {
    PingPlace p = ping_place(row.k);
    EXPECT_EQ(p.x, row.x) << row.k;
    EXPECT_EQ(p.y, row.y) << row.k;
  }
}

}  // namespace
}  // namespace qv::test
