// SDL2_mixer playback on SDL's dummy audio driver: handles, priorities, gain, pitch, loops.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sound_chunks.h"

namespace qv {
namespace {

// The look of a test sound is its length in seconds.
struct Tones final : Artwork {
  // These tests only play sounds, so an empty picture is enough to satisfy the interface.
  Image paint(const SpriteInfo&, int) const override { return {}; }
  Pcm synth(const SoundInfo& s) const override {
    Pcm p;
    p.rate = 22050;
    // The fraction is cut off: 0.05 seconds at 22050 is 1102.5, which gives 1102 samples. A look
    // of "0" gives none, and that is how the silent sound is made.
    auto n = static_cast<std::size_t>(p.rate * std::stod(s.look));
    for (std::size_t i = 0; i < n; ++i) {
      p.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 0.05)));
    }
    return p;
  }
};

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to run before open() creates the audio object, so that SDL picks the dummy driver
    // instead of a real device. The 1 replaces a value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Sounds 1 and 2 last five seconds, long enough not to end by themselves during the short
    // tests. Sound 3 is meant to run out, and sound 4 has no samples.
    sounds.parse_tsv(
        "number\tname\tlook\n1\tsn_long\t5\n2\tsn_other\t5\n3\tsn_short\t0.05\n"
        "4\tsn_silent\t0\n",
        "test");
  }
  // Each test holds the result in a local variable, so the audio object is destroyed before the
  // fixture's sounds and tones that it was built with.
  std::unique_ptr<SdlAudio> open(int channels) {
    auto audio = std::make_unique<SdlAudio>(sounds, tones, channels);
    return audio;
  }
  SoundTable sounds;
  Tones tones;
};

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper function it
// would leave only the helper, and the test would go on with audio that is not ok.
#define OPEN_OR_SKIP(var, channels) \
  auto var = open(channels);        \
  if (!var->ok()) GTEST_SKIP() << "no dummy audio driver in this SDL";

TEST_F(MixerTest, PlayGivesAHandleThatPlaysUntilStopped) {
  OPEN_OR_SKIP(audio, 8);
  // The arguments are the sound number, the priority and whether to loop. A handle of 0 means that
  // nothing was started.
  SoundHandle h = audio->play(1, 10, false);
  ASSERT_NE(h, 0);
  EXPECT_TRUE(audio->is_playing(h));
  // is_sound_playing asks by sound number over all handles, while is_playing asks about one
  // started sound.
  EXPECT_TRUE(audio->is_sound_playing(1));
  EXPECT_FALSE(audio->is_sound_playing(2));
  audio->stop(h);
  EXPECT_FALSE(audio->is_playing(h));
  audio->stop(h);  // harmless
  audio->stop(0);
  EXPECT_EQ(audio->play(99, 10, false), 0);  // not in the manifest
  EXPECT_EQ(audio->play(4, 10, false), 0);   // silent
  EXPECT_FALSE(audio->is_playing(0));
}

TEST_F(MixerTest, ABusyMixerGivesTheLowestPriorityChannelToAHigherSound) {
  // With only two channels, the first two sounds fill the mixer and every later one has to compete
  // for a place.
  OPEN_OR_SKIP(audio, 2);
  SoundHandle low = audio->play(1, 10, false);
  SoundHandle mid = audio->play(1, 20, false);
  ASSERT_NE(low, 0);
  ASSERT_NE(mid, 0);
  EXPECT_EQ(audio->play(2, 5, false), 0);   // lower than both: nothing plays
  EXPECT_EQ(audio->play(2, 10, false), 0);  // equal is not higher
  EXPECT_TRUE(audio->is_playing(low));
  // Priority 100 beats both 10 and 20, and the sound at 10 has to be the one that gives way.
  SoundHandle high = audio->play(2, 100, false);
  ASSERT_NE(high, 0);
  EXPECT_FALSE(audio->is_playing(low));
  EXPECT_TRUE(audio->is_playing(mid));
  EXPECT_TRUE(audio->is_playing(high));
  // The channels now hold 20 and 100. The sound at 20 is the lowest, and an equal 100 could not
  // replace high anyway.
  SoundHandle higher = audio->play(2, 100, true);  // takes mid's channel now
  EXPECT_NE(higher, 0);
  EXPECT_FALSE(audio->is_playing(mid));
  EXPECT_TRUE(audio->is_playing(high));
}

TEST_F(MixerTest, StopBySoundAndStopAll) {
  OPEN_OR_SKIP(audio, 8);
  // Sound 1 runs under two handles, one of them looping, to show that stopping by number ends both
  // and leaves sound 2 alone.
  SoundHandle a = audio->play(1, 1, false), b = audio->play(1, 1, true),
              c = audio->play(2, 1, false);
  audio->stop_sound(1);
  EXPECT_FALSE(audio->is_playing(a));
  EXPECT_FALSE(audio->is_playing(b));
  EXPECT_TRUE(audio->is_playing(c));
  audio->stop_all();
  EXPECT_FALSE(audio->is_sound_playing(2));
}

TEST_F(MixerTest, ASoundAtGainZeroIsStillPlayingAndPitchKeepsItsHandle) {
  OPEN_OR_SKIP(audio, 8);
  SoundHandle music = audio->play(1, 1000, true);
  // A fade time of 0 sets the gain at once. The sound must keep its channel and handle while
  // silent, or it could not be faded in again.
  audio->set_gain(music, 0, 0);
  audio->update();
  EXPECT_TRUE(audio->is_playing(music));
  audio->set_gain(music, 1, 500);  // fades in over 30 frames
  // 40 updates run past the end of the 30-frame fade, so the handle is checked after the fade has
  // finished.
  for (int i = 0; i < 40; ++i) audio->update();
  EXPECT_TRUE(audio->is_playing(music));

  SoundHandle shot = audio->play(2, 100, false);
  audio->update();
  // One pitch goes up and one goes down while the sounds are already playing; neither change may
  // end the sound or make its handle stale.
  audio->set_pitch(shot, 1.3);
  audio->set_pitch(music, 0.5);
  EXPECT_TRUE(audio->is_playing(shot));
  EXPECT_TRUE(audio->is_playing(music));
  audio->set_pitch(shot, std::nan(""));  // nonsense pitch plays at the normal one
  EXPECT_TRUE(audio->is_playing(shot));
}

TEST_F(MixerTest, AOneShotSoundEndsAndALoopGoesOn) {
  OPEN_OR_SKIP(audio, 8);
  // The same short sound is started once and as a loop, so the looping flag is the only
  // difference. The wait below ends as soon as the single one is over, or after about a second.
  SoundHandle once = audio->play(3, 1, false);
  SoundHandle loop = audio->play(3, 1, true);
  ASSERT_NE(once, 0);
  // 50 ms of sound; the dummy driver plays in real time.
  for (int i = 0; i < 50 && audio->is_playing(once); ++i) SDL_Delay(20);
  audio->update();
  EXPECT_FALSE(audio->is_playing(once));
  EXPECT_TRUE(audio->is_playing(loop));
}

// Tones whose synthesiser holds sound 1 until the test opens the gate.
struct GatedTones final : Artwork {
  Image paint(const SpriteInfo&, int) const override { return {}; }
  Pcm synth(const SoundInfo& s) const override {
    if (s.number == 1) {
      std::unique_lock lock(mutex);
      opened.wait(lock, [&] { return open; });
    }
    return Tones().synth(s);
  }
  void let_through() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
  mutable std::mutex mutex;
  mutable std::condition_variable opened;
  bool open = false;
};

// Made ahead, nothing the game calls waits for the synthesiser: a sound played before it is
// made holds its handle, counts as playing, and starts once made; a silent one then ends.
TEST_F(MixerTest, ASoundPlayedBeforeItIsMadeStartsOnceMadeWithoutWaiting) {
  GatedTones gated;
  auto audio = std::make_unique<SdlAudio>(sounds, gated, 8);
  struct Opener {
    GatedTones& g;
    ~Opener() { g.let_through(); }  // before the audio joins its worker
  } opener{gated};
  if (!audio->ok()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  audio->make_ahead();
  SoundHandle music = audio->play(1, 1000, true);  // held in the synthesiser
  SoundHandle silent = audio->play(4, 10, false);  // queued behind it
  ASSERT_NE(music, 0);
  ASSERT_NE(silent, 0);
  audio->set_gain(music, 0.5, 0);
  audio->set_pitch(music, 1.3);
  audio->update();
  EXPECT_TRUE(audio->is_playing(music));
  EXPECT_TRUE(audio->is_sound_playing(1));
  EXPECT_TRUE(audio->is_playing(silent));
  EXPECT_EQ(Mix_Playing(-1), 0);  // nothing reaches the mixer yet

  gated.let_through();
  for (int i = 0; i < 200 && (Mix_Playing(-1) == 0 || audio->is_playing(silent)); ++i) {
    SDL_Delay(10);
    audio->update();
  }
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(audio->is_playing(music));
  EXPECT_FALSE(audio->is_playing(silent));
  audio->stop(music);
  EXPECT_FALSE(audio->is_sound_playing(1));
}

// The worker makes the very bytes that first use makes, at every pitch.
TEST_F(MixerTest, SoundsMadeAheadAreTheSoundsMadeOnFirstUse) {
  OPEN_OR_SKIP(audio, 1);  // keeps the mixer open
  SoundChunks first_use(sounds, tones), ahead(sounds, tones);
  ahead.make_ahead();
  for (SoundId sound : {1, 2, 3, 4, 99}) {
    for (double pitch : {1.0, 1.3, 0.5}) {
      SCOPED_TRACE(testing::Message() << "sound " << sound << " at " << pitch);
      Mix_Chunk* a = first_use.chunk(sound, pitch);
      Mix_Chunk* b = ahead.chunk(sound, pitch);
      ASSERT_EQ(a == nullptr, b == nullptr);
      if (!a) continue;
      ASSERT_EQ(a->alen, b->alen);
      EXPECT_EQ(std::memcmp(a->abuf, b->abuf, a->alen), 0);
    }
  }
}

}  // namespace
}  // namespace qv
