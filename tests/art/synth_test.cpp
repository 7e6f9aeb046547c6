// The synthesiser: every sound of the manifest is audible, bounded and deterministic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "art/painter.h"
#include "tests/support/manifest_check.h"

namespace qv {
namespace {

using test::manifest_sounds;

// Widening to int before abs matters for -32768, whose positive value does not fit in 16 bits. No
// samples give a peak of 0.
int peak(const Pcm& p) {
  int m = 0;
  for (auto s : p.samples) m = std::max(m, std::abs(static_cast<int>(s)));
  return m;
}

TEST(Synth, EverySoundIsAudibleAndNotClipped) {
  for (const SoundInfo& s : manifest_sounds().all()) {
    SCOPED_TRACE(std::to_string(s.number) + " " + s.name + " " + s.look);
    Pcm p = synth_sound(s);
    EXPECT_EQ(p.rate, 44100);
    // At 44100 samples a second, 1000 samples are about 23 ms. An empty result stops the test
    // here.
    ASSERT_GT(p.samples.size(), 1000u);
    EXPECT_GT(peak(p), 3000) << "too quiet";
    // A sample at either limit of the 16-bit range fails: 32767 is not below the bound, and -32768
    // gives a peak of 32768.
    EXPECT_LT(peak(p), 32767) << "clipped";
    const bool music = s.look.rfind("music:", 0) == 0;
    // Holds for one sample per time step: 441000 samples at this rate are 10 seconds, which music
    // has to exceed.
    const double seconds = static_cast<double>(p.samples.size()) / p.rate;
    if (music) {
      EXPECT_GT(seconds, 10) << "music loops last several bars";
    } else if (s.look != "charge:loop") {
      EXPECT_LT(seconds, 2) << "effects are short";
    }
  }
}

// A loop must not click where it starts again: the joint is no bigger a step than the
// sound makes elsewhere.
TEST(Synth, LoopsJoinWithoutAJump) {
  for (const char* name :
       {"sn_charge_ki_2", "sn_music_menu1", "sn_map_1", "sn_map_2", "sn_map_3"}) {
    SCOPED_TRACE(name);
    const SoundInfo* s = manifest_sounds().find(std::string_view(name));
    ASSERT_NE(s, nullptr);
    Pcm p = synth_sound(*s);
    // The sound's own largest step between neighbouring samples is the measure, so a harsh sound
    // may have a larger joint than a soft one.
    int largest_step = 0;
    for (std::size_t i = 1; i < p.samples.size(); ++i)
      largest_step = std::max(largest_step, std::abs(p.samples[i] - p.samples[i - 1]));
    // When a loop starts again, the first sample follows the last one, so this is the step heard
    // at the joint.
    int joint = std::abs(p.samples.front() - p.samples.back());
    EXPECT_LE(joint, largest_step);
  }
}

TEST(Synth, SoundsAreDeterministicAndDifferent) {
  const SoundInfo* a = manifest_sounds().find(std::string_view("sn_punch_1"));
  const SoundInfo* b = manifest_sounds().find(std::string_view("sn_punch_2"));
  ASSERT_TRUE(a && b);
  // Each side is a separate synthesis, so any state carried over or any unseeded randomness would
  // show as a difference.
  EXPECT_EQ(synth_sound(*a).samples, synth_sound(*a).samples);
  EXPECT_NE(synth_sound(*a).samples, synth_sound(*b).samples);
  EXPECT_NE(synth_sound(*manifest_sounds().find(std::string_view("sn_map_1"))).samples,
            synth_sound(*manifest_sounds().find(std::string_view("sn_map_2"))).samples);
}

}  // namespace
}  // namespace qv
