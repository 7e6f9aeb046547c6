// Sound effects synthesised from the sound manifest's look; music lives in music.cpp.
#include <algorithm>
#include <string_view>

#include "art/look.h"
#include "art/painter.h"
#include "art/synth_tools.h"

namespace qv {

namespace art {

Pcm synth_music(std::string_view track);  // music.cpp

Pcm Mix::to_pcm(float peak) const {
  Pcm pcm;
  pcm.rate = kRate;
  // The tiny floor avoids dividing by zero, so a silent mix stays silent.
  float m = 1e-6f;
  for (float v : s) m = std::max(m, std::fabs(v));
  // Volumes inside a mix are therefore relative to each other: with a loudest sample of 2.0 and a
  // peak of 0.6, that sample comes out at 0.6 of full scale.
  float k = peak / m * 32767.f;
  pcm.samples.resize(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    pcm.samples[i] = static_cast<std::int16_t>(std::clamp(s[i] * k, -32767.f, 32767.f));
  }
  return pcm;
}

namespace {

// A tone whose pitch glides from f0 to f1 (Hz) over its length, with an envelope.
void glide(Mix& m, double start, double len, double f0, double f1, float vol, float (*osc)(double),
           double attack, double decay) {
  double phase = 0;
  int i0 = static_cast<int>(start * kRate), n = static_cast<int>(len * kRate);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate, k = t / len;
    // Phase is counted in cycles and summed sample by sample, because the frequency changes along
    // the way; f * t would give the wrong pitch during a glide.
    phase += (f0 + (f1 - f0) * k) / kRate;
    // Adds to what is there, so layers stack, and Mix::add drops samples beyond the end of the
    // buffer.
    m.add(i0 + i, vol * osc(phase) * env(t, attack, decay));
  }
}

float osc_sine(double p) {
  return sine(p);
}
float osc_tri(double p) {
  return triangle(p);
}
float osc_square(double p) {
  // A square wave is louder than a sine of equal peak; 0.6 brings its RMS to 0.6 against the
  // sine's 0.71.
  return square(p) * 0.6f;
}
float osc_saw(double p) {
  return saw(p) * 0.7f;
}

// Noise through a low-pass that sweeps from k0 to k1.
void hiss(Mix& m, double start, double len, float k0, float k1, float vol, double attack,
          double decay, std::uint32_t seed) {
  // The fixed seed makes the noise, and so the whole effect, the same on each run.
  Noise n(seed);
  LowPass lp;
  int i0 = static_cast<int>(start * kRate), count = static_cast<int>(len * kRate);
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    float k = k0 + (k1 - k0) * static_cast<float>(t / len);
    m.add(i0 + i, vol * lp(n.next(), k) * env(t, attack, decay));
  }
}

// Makes the end of a loop flow into its start: the last `fade` s cross-fade with the first.
void close_loop(Mix& m, double fade) {
  int n = static_cast<int>(fade * kRate);
  int size = m.size();
  // A buffer too short for two separate fades is left unchanged.
  if (2 * n >= size) return;
  // The result is shorter by the fade: 1.1 s with a fade of 0.1 s leaves 1.0 s.
  std::vector<float> out(m.s.begin(), m.s.end() - n);
  for (int i = 0; i < n; ++i) {
    float k = static_cast<float>(i) / n;
    // At i = 0 this is purely the sample that followed the new last one, so the joint carries
    // straight on; by the end of the fade the original start has taken over.
    out[i] = m.s[i] * k + m.s[size - n + i] * (1 - k);
  }
  m.s = std::move(out);
}

// Each branch mixes its layers and sets its own peak, which fixes the loudness between effects.
// `variant` is 1 when the look gives no argument.
Pcm effect(const Look& look) {
  std::string_view kind = look.kind;
  int variant = look.int_arg(0, 1);
  if (kind == "click") {
    Mix m(0.05);
    glide(m, 0, 0.05, 1500, 1100, 0.8f, osc_sine, 0.001, 0.012);
    return m.to_pcm(0.6f);
  }
  if (kind == "buy") {
    Mix m(0.45);
    glide(m, 0, 0.2, 988, 988, 0.7f, osc_square, 0.002, 0.06);
    glide(m, 0.09, 0.35, 1319, 1319, 0.7f, osc_square, 0.002, 0.12);
    return m.to_pcm(0.55f);
  }
  if (kind == "seed") {
    Mix m(0.6);
    const int notes[] = {3, 7, 10, 15, 19};
    for (int i = 0; i < 5; ++i) {
      // Notes start 60 ms apart and overlap, the last ending at 0.54 s inside the 0.6 s buffer.
      // The 12 lifts them an octave: 3 becomes 15 semitones above A4, about 1047 Hz.
      glide(m, i * 0.06, 0.3, note_hz(notes[i] + 12), note_hz(notes[i] + 12), 0.5f, osc_sine, 0.003,
            0.12);
    }
    hiss(m, 0, 0.6, 0.6f, 0.9f, 0.08f, 0.05, 0.2, 5);
    return m.to_pcm(0.6f);
  }
  if (kind == "tp") {
    Mix m(0.16);
    hiss(m, 0, 0.16, 0.05f, 0.7f, 1.f, 0.02, 0.05, 9);
    glide(m, 0, 0.12, 400, 1600, 0.25f, osc_sine, 0.01, 0.05);
    return m.to_pcm(0.6f);
  }
  if (kind == "teleport") {
    Mix m(0.22);
    glide(m, 0, 0.22, 300, 1800, 0.7f, osc_tri, 0.005, 0.08);
    hiss(m, 0, 0.2, 0.2f, 0.8f, 0.25f, 0.01, 0.06, 10);
    return m.to_pcm(0.6f);
  }
  if (kind == "blast") {
    Mix m(0.25);
    glide(m, 0, 0.25, 950, 180, 0.7f, osc_square, 0.003, 0.09);
    hiss(m, 0, 0.2, 0.4f, 0.05f, 0.5f, 0.002, 0.06, 11);
    return m.to_pcm(0.65f);
  }
  if (kind == "punch") {
    // Three thumps that differ in weight so repeated hits do not sound the same.
    Mix m(0.16);
    // Variants other than 1 and 2 share the lowest, heaviest thump.
    double f = variant == 1 ? 150 : (variant == 2 ? 120 : 95);
    glide(m, 0, 0.14, f, f * 0.45, 1.f, osc_sine, 0.001, 0.05);
    hiss(m, 0, 0.08, 0.5f + 0.1f * variant, 0.1f, 0.9f, 0.0005, 0.02,
         static_cast<std::uint32_t>(20 + variant));
    return m.to_pcm(0.8f);
  }
  if (kind == "explosion") {
    const bool big = look.arg(0) == "big";
    double len = big ? 1.1 : 0.45;
    Mix m(len);
    hiss(m, 0, len, 0.5f, 0.02f, 1.f, 0.002, big ? 0.35 : 0.12, 30);
    glide(m, 0, len, big ? 80 : 120, 35, big ? 0.9f : 0.6f, osc_sine, 0.002, big ? 0.4 : 0.14);
    return m.to_pcm(big ? 0.85f : 0.7f);
  }
  if (kind == "charge") {
    if (look.arg(0) == "loop") {
      // One second that loops: whole-hertz tones keep their phase across the joint.
      Mix m(1.1);
      for (int i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float trem = 0.75f + 0.25f * sine(t * 6);
        // 110, 220 and 331 Hz and the 6 Hz tremolo all complete whole cycles in one second, so the
        // cross-fade blends matching waves.
        m.s[i] = trem * (0.5f * saw(t * 110) + 0.3f * sine(t * 220) + 0.15f * sine(t * 331));
      }
      // The huge decay time holds the noise at a constant level. Noise has no period to match, so
      // its joint relies on the cross-fade.
      hiss(m, 0, 1.1, 0.08f, 0.08f, 0.6f, 0.001, 1e9, 40);
      close_loop(m, 0.1);
      return m.to_pcm(0.45f);
    }
    Mix m(0.35);
    glide(m, 0, 0.35, 110, 330, 0.8f, osc_saw, 0.02, 0.2);
    hiss(m, 0, 0.35, 0.05f, 0.3f, 0.4f, 0.05, 0.2, 41);
    return m.to_pcm(0.55f);
  }
  if (kind == "beam") {
    Mix m(1.6);
    double f = variant == 1 ? 70 : 90;
    // Three harmonics, each quieter in proportion to its number, all sinking by a tenth so that
    // they stay in tune with each other.
    for (int h = 1; h <= 3; ++h) glide(m, 0, 1.6, f * h, f * h * 0.9, 0.5f / h, osc_saw, 0.04, 0.7);
    hiss(m, 0, 1.6, 0.3f, 0.1f, 0.9f, 0.03, 0.6, static_cast<std::uint32_t>(50 + variant));
    return m.to_pcm(0.75f);
  }
  if (kind == "shot") {
    Mix m(0.8);
    glide(m, 0, 0.8, 600, 200, 0.6f, osc_tri, 0.01, 0.3);
    hiss(m, 0, 0.8, 0.5f, 0.05f, 0.8f, 0.01, 0.25, 60);
    return m.to_pcm(0.7f);
  }
  if (kind == "skillcharge") {
    Mix m(1.2);
    double f = variant == 1 ? 180 : 220;
    for (int i = 0; i < m.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // With t squared in the phase, the real rate is 8 + 20t: the tremolo speeds up from 8 to 32
      // Hz over 1.2 s.
      float trem = 0.6f + 0.4f * sine(t * (8 + 10 * t));
      // Fades in over half a second and out over the last eighth.
      float vol = static_cast<float>(std::min(1.0, t * 2) * std::min(1.0, (1.2 - t) * 8));
      // The pitch follows f * (1 + 1.6t), so 180 Hz climbs to about 526 Hz.
      m.s[i] += vol * trem * sine(t * f * (1 + t * 0.8));
    }
    hiss(m, 0, 1.2, 0.05f, 0.5f, 0.3f, 0.6, 0.4, 70);
    return m.to_pcm(0.6f);
  }
  // An unknown look: a short neutral beep, easy to notice.
  Mix m(0.1);
  glide(m, 0, 0.1, 440, 440, 0.5f, osc_sine, 0.005, 0.05);
  return m.to_pcm(0.4f);
}

}  // namespace

}  // namespace art

Pcm synth_sound(const SoundInfo& sound) {
  art::Look look = art::parse_look(sound.look);
  if (look.kind == "music") return art::synth_music(look.arg(0, "menu"));
  Pcm pcm = art::effect(look);
  // The loop is left out because a fade at its end would put a dip in each repeat. Music has
  // already returned above, without this fade.
  if (sound.look != "charge:loop") {
    // A few milliseconds of fade so that no effect ends on a click.
    std::size_t n = std::min<std::size_t>(pcm.samples.size(), art::kRate / 200);
    for (std::size_t i = 0; i < n; ++i) {
      // Counts back from the end, so the very last sample is multiplied by 0.
      auto& v = pcm.samples[pcm.samples.size() - 1 - i];
      v = static_cast<std::int16_t>(v * static_cast<float>(i) / n);
    }
  }
  return pcm;
}

}  // namespace qv
