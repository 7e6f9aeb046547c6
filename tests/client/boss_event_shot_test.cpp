// Pictures of the boss event as a player sees it: the official lobby with its event button, the
// event room with the level, the last winners, the rules and the Play and back buttons, and the
// boss fight with its level label and a taunt line, in Spanish, English and Portuguese; the
// second winner has the widest name a player can type. Written only when QV_SHOTS_DIR is set.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "art/painted_artwork.h"
#include "core/match/match_types.h"
#include "engine/sdl/shot.h"
#include "online/boss_event.h"
#include "online/online_numbers.h"
#include "online/taunt_lines.h"
#include "server/game_server.h"
#include "tests/client/client_game.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

class BossEventShots : public ::testing::TestWithParam<int>, public OfficialServerGame {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("QV_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "set QV_SHOTS_DIR to write the pictures";
    shots_dir_ = dir;
    start_server(
        "bossdeaths = 123\nlastkillname = Ana\nlastkillname2 = WWWWWWWWWWWWWWWWW\n"
        "lastkillname3 = Cy\n");
  }
  void shot(const std::string& name) {
    PaintedArtwork art(a_.h.data_dir());
    const std::string path = shots_dir_ + "/" + name + "_" + std::to_string(GetParam()) + ".png";
    EXPECT_TRUE(write_shot_png(a_.h.renderer.last(), a_.h.renderer.view(), 1280, 720,
                               a_.h.sprites(), art, path, a_.h.renderer.clear_colour()));
  }
  BossEvent* event() { return a_.h.w().first_behaviour<BossEvent>(obj::o_event); }

  std::string shots_dir_;
};

TEST_P(BossEventShots, TheEventRoomAndTheBossFight) {
  a_.h.g().lang = GetParam();
  a_.h.g().servoficial = 1;
  a_.h.g().name = "Ana";
  a_.into_lobby(server_->port());
  ASSERT_TRUE(until([&] { return a_.h.w().exists(obj::o_client_arena); }));
  shot("lobby");
  a_.tap_room(400, 40);
  ASSERT_EQ(a_.h.room(), "rm_event");
  ASSERT_TRUE(until([&] { return event() && event()->bossdeaths == 123; }));
  a_.h.frames(2);
  shot("event_room");

  a_.tap_room(400, 340);
  ASSERT_TRUE(until([&] { return a_.h.room() == "rm_map_3"; }, 10));
  a_.h.frames(200);
  auto* taunt = a_.h.w().first_behaviour<TauntLines>(obj::o_pc_nolvek_quotes);
  ASSERT_NE(taunt, nullptr);
  EXPECT_FALSE(taunt->txt.empty());
  shot("boss_fight");
}

INSTANTIATE_TEST_SUITE_P(Languages, BossEventShots, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "lang" + std::to_string(info.param); });

}  // namespace
}  // namespace qv::test
