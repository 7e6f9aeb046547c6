// Pictures of the boss event as a player sees it: the event room with the level, the last
// winners, the rules and the Play and back buttons, and the boss fight with its level label and
// a taunt line, in Spanish, English and Portuguese; the second winner has the widest name a
// player can type. Written only when QV_SHOTS_DIR is set.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "art/painted_artwork.h"
#include "engine/sdl/shot.h"
#include "online/boss_event.h"
#include "online/server/game_server.h"
#include "online/taunt_lines.h"
#include "tests/client/client_game.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

class BossEventShots : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("QV_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "set QV_SHOTS_DIR to write the pictures";
    dir_ = dir;
    std::ofstream(save_path_) << "[Server]\nbossdeaths = 123\n"
                              << "lastkillname = Ana\nlastkillname2 = WWWWWWWWWWWWWWWWW\n"
                              << "lastkillname3 = Cy\n";
    ServerSettings s;
    s.port = 0;
    s.bind = "127.0.0.1";
    s.official = true;
    s.save_path = save_path_;
    server_ = std::make_unique<GameServer>(tcp_, s);
    ASSERT_TRUE(server_->start());
  }
  template <class Done>
  bool until(Done done, int max_frames = 2000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0; i < max_frames && !done(); ++i) {
      if (std::chrono::steady_clock::now() > deadline) break;
      tcp_.run(1);
      server_->handle_ready_events();
      server_->step();
      a_.h.frames(1);
    }
    return done();
  }
  void shot(const std::string& name) {
    PaintedArtwork art(a_.h.game.config.data_dir);
    const std::string path = dir_ + "/" + name + "_" + std::to_string(GetParam()) + ".png";
    EXPECT_TRUE(write_shot_png(a_.h.renderer.last(), a_.h.renderer.view(), 1280, 720,
                               a_.h.game.sprites, art, path, a_.h.renderer.clear_colour()));
  }
  BossEvent* event() { return a_.h.w().first_behaviour<BossEvent>(obj::o_event); }

  std::string dir_;
  TempDir tmp_;
  std::string save_path_ = tmp_.file("server.ini");
  TcpService tcp_;
  std::unique_ptr<GameServer> server_;
  ClientGame a_;
};

TEST_P(BossEventShots, TheEventRoomAndTheBossFight) {
  a_.h.g().lang = GetParam();
  a_.h.g().servoficial = 1;
  a_.h.g().name = "Ana";
  a_.into_lobby(server_->port());
  a_.h.frames(1);
  a_.tap_room(680, 32);
  ASSERT_EQ(a_.h.room(), "rm_event");
  ASSERT_TRUE(until([&] { return event() && event()->bossdeaths == 123; }));
  a_.h.frames(2);
  shot("event_room");

  a_.tap_room(400, 340);
  ASSERT_TRUE(until([&] { return a_.h.room() == "rm_map_3"; }, 10));
  a_.h.frames(200);
  auto* taunt = a_.h.w().first_behaviour<TauntLines>(obj::kPcQuotes);
  ASSERT_NE(taunt, nullptr);
  EXPECT_FALSE(taunt->txt.empty());
  shot("boss_fight");
}

INSTANTIATE_TEST_SUITE_P(Languages, BossEventShots, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace qv::test
