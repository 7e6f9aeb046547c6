// The settings room: each click steps its setting, the caption follows, the file has it at once.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/room_numbers.h"
#include "core/save_file.h"
#include "engine/ini/ini_store.h"
#include "frontend/front_end_numbers.h"
#include "frontend/menu_button.h"
#include "tests/frontend/menu_fixture.h"
#include "tests/support/files.h"

namespace qv::test {
namespace {

using namespace obj;

// Every test gets its own game, already moved from the main menu into the settings room. The
// ASSERT in SetUp keeps a test body from running when that move fails.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    f.start_in_menu();
    f.tap(o_button_settings);
    ASSERT_EQ(f.room(), "rm_settings");
  }
  // The button is looked up again on each call, so this still works after a click has restarted
  // the room and replaced its instances.
  std::string caption(TypeId b) { return f.w().behaviour_of<MenuButton>(&f.nth(b))->txt; }
  // The fallback of -99 is no setting's value, so a key that was never written cannot pass for a
  // stored 0 or 1.
  double stored(const SaveKey& k) { return SaveAccess(f.game).read(k, -99); }
  MenuGame f;
};

TEST_F(Settings, EmptySaveFileCaptions) {
  EXPECT_EQ(caption(o_button_controles), "CONTROLS: 2");
  EXPECT_EQ(caption(o_button_difficulty), "Difficulty: Normal");
  EXPECT_EQ(caption(o_button_apsurface), "FAST GRAPHICS: ON");
  EXPECT_EQ(caption(o_button_volmusica), "Music: On");
}

TEST_F(Settings, DifficultyCyclesAndEachStepIsSavedAtOnce) {
  f.g().pcdifficulty = 1;
  // The names begin with the result of the first tap: from 1 the taps reach Normal, then Hard,
  // then wrap round to Easy.
  const char* names[] = {"Normal", "Hard", "Easy"};
  for (int i = 0; i < 3; ++i) {
    f.tap(o_button_difficulty);
    EXPECT_EQ(caption(o_button_difficulty), std::string("Difficulty: ") + names[i]);
    EXPECT_EQ(stored(save::kDifficulty), f.g().pcdifficulty);
  }
  // Values off the cycle, fractions included, leave the name blank. The next tap restarts at 1
  // instead of counting on, so 4 becomes 1 and not 5.
  for (double odd : {0.0, 4.0, 2.5, -4.0}) {
    f.g().pcdifficulty = odd;
    // The global was set without a click, so the caption needs a frame to follow it.
    f.run(1);
    EXPECT_EQ(caption(o_button_difficulty), "Difficulty: ") << odd;
    f.tap(o_button_difficulty);
    EXPECT_EQ(f.g().pcdifficulty, 1) << odd;
    EXPECT_EQ(stored(save::kDifficulty), 1);
  }
}

TEST_F(Settings, ControlsToggleAndAnOddValueShowsUnchanged) {
  f.tap(o_button_controles);
  EXPECT_EQ(caption(o_button_controles), "CONTROLS: 1");
  EXPECT_EQ(stored(save::kControls), 1);
  f.g().controles = 7;
  f.run(1);
  EXPECT_EQ(caption(o_button_controles), "CONTROLS: 7");
  f.tap(o_button_controles);
  EXPECT_EQ(f.g().controles, 1);
}

// The caption reads OFF exactly while the drawing surface is on and the key holds 1.
TEST_F(Settings, FastGraphicsSwitchesTheSurfaceAndRestartsTheRoom) {
  ASSERT_FALSE(f.renderer.surface_enabled());
  // The id is copied out because the tap replaces this instance.
  const InstanceId before = f.nth(o_button_apsurface).id;
  f.tap(o_button_apsurface);
  EXPECT_TRUE(f.renderer.surface_enabled());
  EXPECT_NE(f.nth(o_button_apsurface).id.value, before.value) << "the room started again";
  EXPECT_EQ(caption(o_button_apsurface), "FAST GRAPHICS: OFF");
  EXPECT_EQ(stored(save::kAppSurface), 1);
  f.tap(o_button_apsurface);
  EXPECT_FALSE(f.renderer.surface_enabled());
  EXPECT_EQ(caption(o_button_apsurface), "FAST GRAPHICS: ON");
  EXPECT_EQ(stored(save::kAppSurface), 0);
}

TEST_F(Settings, MusicOffStopsEverySoundAndTheNextMenuStartsItAgain) {
  // Without music playing first, the empty list below would prove nothing.
  ASSERT_TRUE(f.audio.is_sound_playing(snd::sn_music_menu1));
  f.tap(o_button_volmusica);
  EXPECT_TRUE(f.audio.playing().empty()) << "the click was silenced too";
  EXPECT_EQ(caption(o_button_volmusica), "Music: Off");
  EXPECT_EQ(stored(save::kMusic), 0);
  f.tap(o_button_volmusica);
  EXPECT_EQ(stored(save::kMusic), 1);
  // Switching music on only stores the setting here; the track starts on entering the main menu.
  EXPECT_FALSE(f.audio.is_sound_playing(snd::sn_music_menu1));
  f.tap(o_button_back);
  ASSERT_EQ(f.room(), "rm_menu");
  ASSERT_TRUE(f.audio.is_sound_playing(snd::sn_music_menu1));
  for (const auto& p : f.audio.playing())
    if (p.sound == snd::sn_music_menu1) {
      EXPECT_EQ(p.gain, 1);
    }
}

TEST_F(Settings, DifficultyIsGoneWhileConnected) {
  // The client object's presence alone counts as being connected.
  f.w().create(o_client, 0, 0);
  f.run(1);
  EXPECT_FALSE(f.w().exists(o_button_difficulty));
}

}  // namespace
}  // namespace qv::test
