// The advert controller's polling after a request, and the advert room's way on.
#include <gtest/gtest.h>

#include <sstream>

#include "core/match/match_types.h"
#include "core/room_numbers.h"
#include "engine/log.h"
#include "engine/services/adverts.h"
#include "frontend/ads_controller.h"
#include "tests/frontend/menu_fixture.h"
#include "tests/support/neighbour_doubles.h"

namespace qv::test {
namespace {

using namespace obj;

// The controller's own lines, in order, with the frame after the request each came in.
std::vector<std::string> ad_lines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    // The labels are matched anywhere in a line and only the label is kept, so prefixes do not
    // disturb the comparison. Other lines, such as the start-up's "Init ads", drop out.
    for (const char* l : {"Ads load", "Polling ads", "Show ads"})
      if (line.find(l) != std::string::npos) out.push_back(l);
  }
  return out;
}

struct Poll {
  int ready_at;  // the status check that finds the advert ready; 0 never
  std::vector<std::string> lines;
  int shows;
};

class AdvertPolling : public ::testing::TestWithParam<Poll> {};

TEST_P(AdvertPolling, LogsAndShows) {
  const Poll& c = GetParam();
  MenuGame f;
  f.start_in_menu();
  f.ads().set_ready_from_check(c.ready_at);
  LogCapture log;
  f.neighbours().adverts.get()->request_advert();
  f.run(1);
  EXPECT_EQ(ad_lines(log.text()), std::vector<std::string>{"Ads load"});
  f.run(60 * 6);
  EXPECT_EQ(ad_lines(log.text()), c.lines);
  EXPECT_EQ(f.ads().shows(), c.shows);
  EXPECT_EQ(f.ads().checks(), c.ready_at == 0 ? 4 : c.ready_at);
}

const std::vector<std::string> L = {"Ads load"};
// Builds the expected log: polls(2, true) gives "Ads load", "Polling ads" twice and then "Show
// ads".
std::vector<std::string> polls(int n, bool show) {
  std::vector<std::string> v = L;
  for (int i = 0; i < n; ++i) v.push_back("Polling ads");
  if (show) v.push_back("Show ads");
  return v;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Checks, AdvertPolling, ::testing::Values(
//    ready at  lines            shows
  Poll{1,       polls(1, true),  1},
  Poll{2,       polls(2, true),  1},
  Poll{4,       polls(4, true),  1},
  Poll{0,       polls(5, false), 0}),
  [](const auto& info) {
    const int at = info.param.ready_at;
    return at == 0 ? std::string("never_ready") : "ready_at_check_" + std::to_string(at);
  });
// clang-format on

TEST(AdvertPolling, OnePollASecondAfterTheLoad) {
  MenuGame f;
  f.start_in_menu();
  LogCapture log;
  f.neighbours().adverts.get()->request_advert();
  f.run(1);
  f.run(59);
  EXPECT_EQ(ad_lines(log.text()).size(), 1u);
  f.run(1);
  EXPECT_EQ(ad_lines(log.text()).size(), 2u);
}

TEST(AdvertPolling, InitialisedOnceWithTheBuildsEmptyIdentifier) {
  LogCapture log;
  MenuGame f;
  f.start_in_menu();
  EXPECT_EQ(f.ads().inits(), 1);
  EXPECT_EQ(f.ads().ad_unit_id(), "");
  std::size_t first = log.text().find("Init ads");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.text().find("Init ads", first + 1), std::string::npos);
}

TEST(AdvertRoom, EndsATournamentAndGoesToTheMenu) {
  MenuGame f;
  f.start_in_menu();
  f.w().create(o_tournament, 0, 0);
  f.w().goto_room(room::rm_showad);
  f.run(3);
  EXPECT_EQ(f.room(), "rm_menu");
  EXPECT_FALSE(f.w().exists(o_tournament));
}

// Online the knock-out asks for no advert; the advert room reports the fight over and goes to
// the lobby.
TEST(AdvertRoom, ALostOnlineMatchAsksNoAdvertAndReportsTheFight) {
  HeadlessGame f;
  f.start();
  f.run(1);
  f.go_online();
  ASSERT_TRUE(launch_fight(f.game, FightRequest{1, 1, "rm_map_1", 2}));
  f.run(2);
  f.g().p1hp = 0;
  f.run(200);
  EXPECT_EQ(f.room(), "rm_client");
  EXPECT_EQ(f.partner.fight_overs, 1);
  EXPECT_EQ(f.ads().loads(), 0);
}

}  // namespace
}  // namespace qv::test
