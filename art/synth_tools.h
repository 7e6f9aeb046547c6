// Building blocks of the synthesiser: oscillators, envelopes, noise and a float mix buffer.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace qv::art {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// A mono float buffer that sounds are mixed into, then turned into 16-bit PCM.
struct Mix {
  std::vector<float> s;
  explicit Mix(double seconds) : s(static_cast<std::size_t>(seconds * kRate), 0.f) {}
  int size() const { return static_cast<int>(s.size()); }
  void add(int i, float v) {
    if (i >= 0 && i < size()) s[i] += v;
  }
  // Scales the loudest sample to `peak` (0..1) and converts.
  Pcm to_pcm(float peak = 0.8f) const;
};

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / 8388608.f - 1.f;
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass filter; `k` 0..1, higher passes more.
struct LowPass {
  float y = 0;
  float operator()(float x, float k) { return y += (x - y) * k; }
};

inline float sine(double phase) {
  return static_cast<float>(std::sin(kTwoPi * phase));
}
inline float triangle(double phase) {
  double f = phase - std::floor(phase);
  return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
}
inline float square(double phase, double duty = 0.5) {
  double f = phase - std::floor(phase);
  return f < duty ? 1.f : -1.f;
}
inline float saw(double phase) {
  return static_cast<float>(2 * (phase - std::floor(phase)) - 1);
}

// Attack-decay envelope: rises over `attack` s, then falls exponentially with `decay` s.
inline float env(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

// Frequency of a note, semitones from A4 (440 Hz).
inline double note_hz(int semitones_from_a4) {
  return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

}  // namespace qv::art
