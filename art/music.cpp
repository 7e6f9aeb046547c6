// Music loops: a few bars of chords, bass, arpeggio, melody and drums per track.
#include <array>
#include <string_view>

#include "art/synth_tools.h"
#include "engine/image.h"

namespace qv::art {

namespace {

struct Track {
  std::string_view name;
  int bpm;
  int key;  // semitones from A4 of the tonic, an octave below the melody
  bool minor;
  std::array<int, 4> chords;  // scale degrees (0-based) of the bar chords, repeated
  std::uint32_t seed;         // picks the melody
  float drums;                // 0 quiet .. 1 driving
};

constexpr Track kTracks[] = {
    {"menu", 96, -9, false, {0, 4, 5, 3}, 7, 0.35f},   // C: I V vi IV, calm
    {"map1", 132, 0, true, {0, 5, 2, 6}, 11, 1.f},     // A minor: i VI III VII
    {"map2", 140, -7, true, {0, 3, 4, 0}, 23, 1.f},    // D minor: i iv v i
    {"map3", 124, -5, false, {0, 3, 5, 4}, 31, 0.8f},  // E: I IV vi V
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

int scale_note(const Track& t, int degree) {
  const int* sc = t.minor ? kMinor : kMajor;
  int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int d = degree - octave * 7;
  return t.key + sc[d] + 12 * octave;
}

// Adds a note that may run past the loop's end; the overflow wraps to the start.
struct Voice {
  Mix& m;
  int loop;
  void note(double start_s, double len_s, double hz, float vol, int wave, double attack,
            double decay) {
    int i0 = static_cast<int>(start_s * kRate), n = static_cast<int>((len_s + decay * 3) * kRate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      float e = env(t, attack, decay);
      if (t > len_s) e *= static_cast<float>(std::exp(-(t - len_s) / (decay * 0.5)));
      if (e < 1e-4f && t > attack) break;
      phase += hz / kRate;
      float v =
          wave == 0 ? sine(phase) : (wave == 1 ? triangle(phase) : square(phase, 0.25) * 0.5f);
      m.s[(i0 + i) % loop] += vol * e * v;
    }
  }
  void drum(double start_s, int kind, Noise& noise, float vol) {
    int i0 = static_cast<int>(start_s * kRate);
    LowPass lp;
    int n = kind == 0 ? kRate / 5 : kRate / (kind == 1 ? 6 : 20);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      float v;
      if (kind == 0) {  // kick: a falling sine
        phase += (150 * std::exp(-t * 25) + 45) / kRate;
        v = 0.5f * sine(phase) * env(t, 0.001, 0.08);
      } else if (kind == 1) {  // snare: noise with a tone
        phase += 190.0 / kRate;
        v = (0.5f * noise.next() + 0.3f * sine(phase)) * env(t, 0.001, 0.05);
      } else {  // hat: bright short noise
        float x = noise.next();
        v = 0.25f * (x - lp(x, 0.3f)) * env(t, 0.0005, 0.015);
      }
      m.s[(i0 + i) % loop] += vol * v;
    }
  }
};

}  // namespace

Pcm synth_music(std::string_view name) {
  const Track* tr = &kTracks[0];
  for (const Track& t : kTracks) {
    if (t.name == name) tr = &t;
  }
  const Track& t = *tr;
  const double beat = 60.0 / t.bpm;
  const int bars = 8;
  const double length = bars * 4 * beat;
  Mix m(length);
  Voice v{m, m.size()};
  Noise noise(t.seed);
  Noise melody_rng(t.seed * 7919u);

  int last_degree = 7;
  for (int bar = 0; bar < bars; ++bar) {
    const int root = t.chords[bar % 4];
    const double b0 = bar * 4 * beat;
    // Pad: the triad held for the bar.
    for (int k = 0; k < 3; ++k) {
      v.note(b0, 4 * beat * 0.95, note_hz(scale_note(t, root + 2 * k)), 0.07f, 0, 0.15, 1.2);
    }
    // Bass on the beats, the fifth on the off beats of the second half.
    for (int q = 0; q < 4; ++q) {
      int deg = (q == 3 && bar % 2) ? root + 4 : root;
      v.note(b0 + q * beat, beat * 0.8, note_hz(scale_note(t, deg) - 24), 0.22f, 1, 0.005, 0.25);
    }
    // Arpeggio in eighths.
    for (int e = 0; e < 8; ++e) {
      int deg = root + (e % 4 == 3 ? 2 : 2 * (e % 4)) + 7;
      v.note(b0 + e * beat / 2, beat * 0.3, note_hz(scale_note(t, deg) - 12), 0.05f, 2, 0.003,
             0.08);
    }
    // Melody: a walk over the chord's notes and their neighbours, resting now and then;
    // the last bar comes home to the tonic so that the loop closes.
    for (int step = 0; step < 8; ++step) {
      float r = (melody_rng.next() + 1) / 2;
      if (step % 2 == 1 && r < 0.4f) continue;
      int target = root + 7 + 2 * static_cast<int>(r * 3);
      int deg = (last_degree + target) / 2 + (r > 0.8f ? 1 : 0);
      if (bar == bars - 1 && step >= 6) deg = 7;
      last_degree = deg;
      double len = (step % 2 == 0 && r > 0.6f) ? beat : beat / 2;
      v.note(b0 + step * beat / 2, len * 0.9, note_hz(scale_note(t, deg) - 12), 0.2f, 1, 0.01, 0.3);
    }
    // Drums.
    if (t.drums > 0) {
      for (int q = 0; q < 4; ++q) {
        double at = b0 + q * beat;
        if (q % 2 == 0) v.drum(at, 0, noise, t.drums);
        if (q % 2 == 1 && t.drums > 0.5f) v.drum(at, 1, noise, t.drums);
        v.drum(at, 2, noise, t.drums);
        if (t.drums > 0.5f) v.drum(at + beat / 2, 2, noise, t.drums);
      }
    }
  }
  return m.to_pcm(0.6f);
}

}  // namespace qv::art
