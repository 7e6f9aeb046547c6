// Every fight ends somewhere: won or lost, offline, online, in a tournament or the boss event,
// the game comes back to the main menu or, while connected, the lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/match/match_types.h"
#include "engine/log.h"
#include "frontend/ads_controller.h"
#include "tests/support/case_names.h"
#include "tests/support/game_fixture.h"
#include "tests/support/neighbour_doubles.h"

namespace qv::test {
namespace {

struct Route {
  const char* what;
  bool win;
  const char* setup;  // "", "online", "boss", "tournament"
  const char* end_room;
  int fight_overs;  // msg_fight_over sent to the server
};

// The boss event's own map room: its controller lives only there and in the event room.
constexpr const char* kFightRoom = "rm_map_3";

class FightRoute : public ::testing::TestWithParam<Route> {};

// Rooms in the order the run entered them, from the fight's room on.
// Online the partner's client reports its own knock-out.
std::vector<std::string> rooms_after_knock_out(HeadlessGame& f, bool win, int frames,
                                               bool online = false) {
  if (win && online)
    f.partner.life = 0;
  else if (win)
    f.g().pchp = 0;
  else
    f.g().p1hp = 0;
  std::vector<std::string> rooms{f.w().room_def().name};
  for (int i = 0; i < frames; ++i) {
    f.run(1);
    if (f.w().room_def().name != rooms.back()) rooms.push_back(f.w().room_def().name);
  }
  return rooms;
}

TEST_P(FightRoute, EndsInTheMenuOrTheLobby) {
  const Route& r = GetParam();
  HeadlessGame f;
  const std::string setup = r.setup;
  if (setup == "online") {
    f.start();
    f.run(1);
    f.go_online();
    ASSERT_TRUE(launch_fight(f.game, FightRequest{1, 1, kFightRoom, 2}));
  } else {
    f.start_fight(kFightRoom);
  }
  f.run(2);
  if (setup == "boss") {
    f.w().create(obj::o_event, 0, 0);
    f.go_online();
  }
  if (setup == "tournament") f.w().create(obj::o_tournament, 0, 0);

  const std::vector<std::string> rooms = rooms_after_knock_out(f, r.win, 200, setup == "online");
  const std::vector<std::string> expected =
      r.win ? std::vector<std::string>{kFightRoom, r.end_room}
            : std::vector<std::string>{kFightRoom, "rm_showad", r.end_room};
  EXPECT_EQ(rooms, expected) << r.what;
  EXPECT_EQ(f.partner.fight_overs, r.fight_overs) << r.what;
  EXPECT_FALSE(f.w().exists(obj::o_tournament)) << r.what << ": a lost tournament ends";
  EXPECT_TRUE(f.w().exists(obj::o_ads_controller)) << r.what << ": the controller stays";
}

INSTANTIATE_TEST_SUITE_P(
    Routes, FightRoute,
    ::testing::Values(Route{"won quick match", true, "", "rm_menu", 0},
                      Route{"lost quick match", false, "", "rm_menu", 0},
                      Route{"lost tournament fight", false, "tournament", "rm_menu", 0},
                      Route{"lost online match", false, "online", "rm_client", 1},
                      Route{"won online match", true, "online", "rm_client", 1},
                      Route{"lost boss-event fight", false, "boss", "rm_client", 0}),
    NameBy<&Route::what>{});

TEST(FightRoute, AnOfflineKnockOutAsksTheStartRoomsControllerForAnAdvert) {
  HeadlessGame f;
  f.start_fight(kFightRoom);
  f.run(2);
  auto* ads = f.w().first_behaviour<AdsController>(obj::o_ads_controller);
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(f.w().count(obj::o_ads_controller), 1);
  f.g().p1hp = 0;
  f.run(1);
  EXPECT_EQ(ads->show_ads, 1);
}

TEST(FightRoute, WithoutAnAdvertControllerTheKnockOutSaysSoAndGoesOn) {
  HeadlessGame f;
  f.start_fight(kFightRoom);
  f.run(2);
  f.w().with(obj::o_ads_controller, [&](Instance& i) { f.w().destroy(i); });
  EXPECT_FALSE(f.neighbours().adverts);
  LogCapture log;
  const std::vector<std::string> rooms = rooms_after_knock_out(f, false, 200);
  EXPECT_TRUE(log.contains("no advert controller"));
  EXPECT_EQ(rooms.back(), "rm_menu");
}

}  // namespace
}  // namespace qv::test
