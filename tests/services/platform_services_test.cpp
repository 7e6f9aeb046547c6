// Local adverts, social events, achievements, push notifications, device info, build settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "engine/log.h"
#include "engine/services/achievements.h"
#include "engine/services/adverts.h"
#include "engine/services/device.h"
#include "qv_build_settings.h"

namespace qv {
namespace {

// A LocalAdverts built without a number stays not ready however often it is checked; one built
// with K turns ready at the Kth status() check after a load().
TEST(LocalAdverts, NeverReadyUnlessMadeReadyFromTheKthCheck) {
  LocalAdverts never;
  never.init("");
  EXPECT_EQ(never.status(), kAdNotReady);  // before any load
  never.load();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(never.status(), kAdNotReady) << i;
  // Showing while no advert is ready is not counted, so shows() stays 0.
  never.show();
  EXPECT_EQ(never.shows(), 0);

  // With K = 2 the first check after load() is still not ready, the second is ready, and further
  // checks stay ready until the advert is shown.
  LocalAdverts ads(2);
  ads.init("unit-1");
  EXPECT_EQ(ads.ad_unit_id(), "unit-1");
  ads.load();
  EXPECT_EQ(ads.status(), kAdNotReady);
  EXPECT_EQ(ads.status(), kAdReady);
  EXPECT_EQ(ads.status(), kAdReady);
  LogCapture log;
  ads.show();
  EXPECT_EQ(ads.shows(), 1);
  EXPECT_TRUE(log.contains("advert shown")) << log.text();
  // Shown adverts are used up; a new load counts its checks afresh.
  EXPECT_EQ(ads.status(), kAdNotReady);
  ads.load();
  // The earlier checks are forgotten here, so the next two go not ready, then ready, just as after
  // the first load.
  EXPECT_EQ(ads.checks(), 0);
  EXPECT_EQ(ads.status(), kAdNotReady);
  EXPECT_EQ(ads.status(), kAdReady);
  EXPECT_EQ(ads.loads(), 2);
  EXPECT_EQ(ads.inits(), 1);
}

TEST(SocialEvents, AnInjectedVideoRewardArrivesOnce) {
  SocialEvents social;
  EXPECT_FALSE(social.next());
  social.inject_video_watched(125);
  auto e = social.next();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, AsyncKind::Social);
  EXPECT_EQ(e->type, "video_watched");
  EXPECT_EQ(e->value, 125);
  // next() removes the event it returns, so a reward cannot be paid out twice.
  EXPECT_FALSE(social.next());
}

// A record is filed under the identifier, or under the name when the identifier is empty.
TEST(LocalAchievements, KeepTheHighestPercentageAndTheCountPerIdentifier) {
  LocalAchievements ach;
  AchievementKey first{"ach_first_win", "CgkI-first"};
  AchievementKey wins{"ach_wins_a", ""};
  AchievementKey losses{"ach_losses", ""};
  ach.post(first, 50);
  ach.post(first, 100);
  ach.post(first, 30);
  ach.post(first, 250);  // clamped
  // Capturing has to start before the first use of ach_wins_a, whose missing identifier is logged.
  LogCapture log;
  ach.increment(wins);
  ach.increment(wins);
  ach.increment(losses);
  // NaN is dropped without counting as a post; the record of ach_losses exists only through its
  // increment.
  ach.post(losses, NAN);
  const auto* f = ach.find("CgkI-first");
  ASSERT_TRUE(f);
  // The best goes 50, 100, 100, 100: 30 does not lower it and 250 counts as 100. All four calls
  // still count as posts.
  EXPECT_EQ(f->best_percent, 100);
  EXPECT_EQ(f->posts, 4);
  EXPECT_EQ(f->increments, 0);
  // Without an identifier each achievement keeps its own record, under its name.
  ASSERT_TRUE(ach.find("ach_wins_a"));
  EXPECT_EQ(ach.find("ach_wins_a")->increments, 2);
  EXPECT_EQ(ach.find("ach_losses")->increments, 1);
  EXPECT_EQ(ach.find("ach_losses")->posts, 0);
  EXPECT_EQ(ach.records().size(), 3u);
  // The name finds nothing once an identifier is set.
  EXPECT_EQ(ach.find("ach_first_win"), nullptr);
  EXPECT_TRUE(log.contains("'ach_wins_a' has no identifier")) << log.text();
}

TEST(PushNotifications, InitialisedOnceWithALogLine) {
  PushNotifications push;
  LogCapture log;
  EXPECT_TRUE(push.init());
  EXPECT_FALSE(push.init());
  EXPECT_TRUE(push.initialised());
  // One newline means the second init() logged nothing.
  EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
}

// The code is the part before the first '_', '-', '.' or '@', in lower case; "C", "POSIX" and an
// empty locale give "en".
TEST(Device, LanguageCodeOfALocale) {
  struct Case {
    const char* locale;
    const char* code;
  } cases[] = {{"es_ES.UTF-8", "es"}, {"pt_BR", "pt"}, {"pt-BR", "pt"},   {"en_US.UTF-8", "en"},
               {"de", "de"},          {"FR_fr", "fr"}, {"C", "en"},       {"POSIX", "en"},
               {"C.UTF-8", "en"},     {"", "en"},      {"sr@latin", "sr"}};
  for (const Case& c : cases) EXPECT_EQ(language_code(c.locale), c.code) << c.locale;
}

// The environment belongs to the whole process, so the fixture puts the three variables back for
// whichever test runs next.
class DeviceEnv : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    // The values are copied because a later setenv may invalidate the pointer getenv returned.
    for (int i = 0; i < 3; ++i)
      if (const char* v = std::getenv(kNames[i])) saved_[i] = v;
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i])
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(kNames[i]);
    }
  }
  // Indexed like kNames; an empty optional means the variable was unset, which differs from set
  // but empty.
  std::optional<std::string> saved_[3];
};

TEST_F(DeviceEnv, LcAllThenLcMessagesThenLang) {
  ::setenv("LC_ALL", "es_ES.UTF-8", 1);
  ::setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);
  ::setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(device_language(), "es");
  ::setenv("LC_ALL", "", 1);  // set but empty: skipped
  EXPECT_EQ(device_language(), "pt");
  ::unsetenv("LC_MESSAGES");
  // LC_ALL is still set but empty here, so LANG decides.
  EXPECT_EQ(device_language(), "de");
  ::unsetenv("LANG");
  EXPECT_EQ(device_language(), "en");
}

TEST(BuildSettings, SevenDistinctAchievements) {
  // Equal names collapse in the set, so its size counts distinct names, not entries.
  std::set<std::string_view> names;
  for (const AchievementKey& a : build::kAchievements) names.insert(a.name);
  EXPECT_EQ(names.size(), 7u);
  EXPECT_TRUE(names.count("ach_money_10000"));
}

}  // namespace
}  // namespace qv
