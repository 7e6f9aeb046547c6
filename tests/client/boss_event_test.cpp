// The boss event over real sockets on 127.0.0.1: a headless game goes from the lobby of an
// official in-process game server to the event room, fights the raised boss, is paid and comes
// back; the server's record then holds the winner.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "core/save_file.h"
#include "engine/font_metrics.h"
#include "online/boss_event.h"
#include "online/online_numbers.h"
#include "server/game_server.h"
#include "tests/client/client_game.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

class BossEventOnline : public ::testing::Test, public OfficialServerGame {
 protected:
  // An official server whose record starts at `level` with "Old" as the last winner.
  void start_server(int level) {
    OfficialServerGame::start_server("bossdeaths = " + std::to_string(level) +
                                     "\nlastkillname = Old\n");
  }
  // Connected as to an official server, in the lobby.
  void into_lobby(double official) {
    a_.h.g().servoficial = official;
    a_.into_lobby(server_->port());
    a_.h.frames(1);
  }
  BossEvent* event() { return a_.h.w().first_behaviour<BossEvent>(obj::o_event); }
};

TEST_F(BossEventOnline, ALevel299WinPays479RaisesTheRecordToThe300AndRestoresTheDifficulty) {
  start_server(299);
  a_.h.g().pcdifficulty = 1;
  a_.h.g().name = "Ana";
  into_lobby(1);
  ASSERT_TRUE(a_.h.w().exists(obj::o_button_event));

  a_.tap_room(400, 40);  // the lobby's event button
  ASSERT_EQ(a_.h.room(), "rm_event");
  ASSERT_NE(event(), nullptr);
  EXPECT_EQ(a_.h.g().pcdifficulty, 3);
  Instance* play = a_.h.w().first(obj::o_button_play_event);
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(play->visible) << "hidden until the level is known";
  ASSERT_TRUE(until([&] { return event()->bossdeaths == 299; }));
  EXPECT_EQ(event()->lastkill, "Old");
  a_.h.frames(1);
  EXPECT_TRUE(play->visible);

  a_.tap_room(400, 340);  // Play: fighter 40 loaded, raised a frame later
  ASSERT_TRUE(until([&] { return a_.h.room() == "rm_map_3"; }, 10));
  const Globals& g = a_.h.g();
  EXPECT_DOUBLE_EQ(g.pcmaxhp, 2450 + 12 * 299);
  EXPECT_DOUBLE_EQ(g.pcdmg, 35 + 0.2 * 299);
  EXPECT_DOUBLE_EQ(g.pcskill1dmg, 400 + 299);
  EXPECT_DOUBLE_EQ(g.pchp, g.pcmaxhp);
  EXPECT_TRUE(a_.h.w().exists(obj::main_object(40, Side::Computer)));
  EXPECT_TRUE(a_.h.w().exists(obj::o_pc_nolvek_quotes));
  ASSERT_NE(event(), nullptr) << "the controller lives on into the fight";

  const double money = g.money;
  a_.h.frames(200);  // past the start banner
  a_.h.g().pchp = 0;
  ASSERT_TRUE(until([&] { return server_->boss_level() == 300; }));
  EXPECT_EQ(server_->boss_winners()[0], "Ana");
  EXPECT_EQ(server_->boss_winners()[1], "Old");
  EXPECT_DOUBLE_EQ(a_.h.g().money, money + 479) << "478.5 rounds up";
  EXPECT_DOUBLE_EQ(SaveAccess(a_.h.game).read(save::kMoney, 0), money + 479);

  ASSERT_TRUE(until([&] { return a_.h.room() == "rm_client"; }, 400));
  a_.h.frames(1);
  EXPECT_EQ(event(), nullptr);
  EXPECT_EQ(a_.h.g().pcdifficulty, 1);
}

TEST_F(BossEventOnline, ThePartsOfTheEventExistOnlyOnAnOfficialServer) {
  start_server(0);
  into_lobby(0);
  EXPECT_FALSE(a_.h.w().exists(obj::o_button_event));
  a_.h.w().goto_room(room::rm_event);
  a_.h.frames(1);
  EXPECT_FALSE(a_.h.w().exists(obj::o_button_play_event));
}

// The lobby's ping and player labels stand at the top right; the event button must not lie
// under them, in any language.
TEST_F(BossEventOnline, TheEventButtonStandsClearOfTheLobbysLabels) {
  start_server(0);
  into_lobby(1);
  ASSERT_TRUE(until([&] { return a_.h.w().exists(obj::o_client_arena); }));
  World& w = a_.h.w();
  const Box button = w.shape_of(*w.first(obj::o_button_event)).bounds;
  for (double lang : {1, 2, 3}) {
    a_.h.g().lang = lang;
    a_.h.frames(1);
    int labels = 0;
    for (const DrawCall& c : a_.h.renderer.last()) {
      if (c.kind != DrawCall::Text || c.halign != HAlign::Right) continue;
      ++labels;
      const double left = c.x - measure_text_width(c.text, c.font);
      const double bottom = c.y + measure_text_height(c.text, c.font);
      const bool apart = c.x <= button.left || left >= button.right || bottom <= button.top ||
                         c.y >= button.bottom;
      EXPECT_TRUE(apart) << "\"" << c.text << "\" lies over the event button";
    }
    EXPECT_EQ(labels, 4) << "the ping and player labels and their copies";
  }
}

TEST_F(BossEventOnline, TheBackButtonRestoresTheSettingAndAPauseRestartKeepsTheRaisedBoss) {
  start_server(10);
  a_.h.g().pcdifficulty = 2;
  into_lobby(1);
  a_.tap_room(400, 40);
  ASSERT_TRUE(until([&] { return event()->bossdeaths == 10; }));
  a_.tap_room(32, 32);  // back
  EXPECT_EQ(a_.h.room(), "rm_client");
  a_.h.frames(1);
  EXPECT_EQ(event(), nullptr);
  EXPECT_EQ(a_.h.g().pcdifficulty, 2);

  a_.tap_room(400, 40);
  ASSERT_TRUE(until([&] { return event() && event()->bossdeaths == 10; }));
  a_.h.frames(1);
  a_.tap_room(400, 340);
  ASSERT_TRUE(until([&] { return a_.h.room() == "rm_map_3"; }, 10));
  a_.h.frames(5);
  a_.h.w().restart_room();  // the pause menu's restart
  a_.h.frames(2);
  EXPECT_EQ(a_.h.room(), "rm_map_3");
  ASSERT_NE(event(), nullptr);
  EXPECT_EQ(a_.h.g().pcdifficulty, 3);
  EXPECT_DOUBLE_EQ(a_.h.g().pcmaxhp, 2450 + 120) << "raised once, not again";
  EXPECT_EQ(a_.h.w().count(obj::o_pc_nolvek_quotes), 1);
}

TEST(BossReward, GrowsWithTheLevelAndHalvesRoundUp) {
  struct Case {
    double level, reward;
  };
  for (Case c : {Case{0, 30}, {1, 32}, {3, 35}, {10, 45}, {299, 479}, {300, 480}})
    EXPECT_EQ(boss_reward(c.level), c.reward) << "level " << c.level;
}

}  // namespace
}  // namespace qv::test
