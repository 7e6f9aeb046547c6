// Sound interface: SDL2_mixer plays it, the recorder keeps what was asked of it.
#pragma once

#include <vector>

#include "engine/types.h"

namespace qv {

// Handle of one playing sound; 0 is none.
using SoundHandle = int;

class Audio {
 public:
  virtual ~Audio() = default;
  // Higher priority wins a channel when all are busy. Returns 0 when nothing plays.
  virtual SoundHandle play(SoundId sound, int priority, bool loop) = 0;
  virtual void stop(SoundHandle handle) = 0;
  virtual void stop_sound(SoundId sound) = 0;  // every playing copy of `sound`
  virtual void stop_all() = 0;
  // True while playing, also at gain 0.
  virtual bool is_playing(SoundHandle handle) const = 0;
  virtual bool is_sound_playing(SoundId sound) const = 0;
  virtual void set_gain(SoundHandle handle, double gain, int fade_ms) = 0;  // gain 0..1
  virtual void set_pitch(SoundHandle handle, double pitch) = 0;             // 1 = normal
  // Called once per frame, so that finished one-shot sounds stop counting as playing.
  virtual void update() {}
};

// Headless audio: keeps every request. A one-shot sound plays until the next update();
// a looped one until it is stopped.
class RecordingAudio : public Audio {
 public:
  struct Playing {
    SoundHandle handle;
    SoundId sound;
    int priority;
    bool loop;
    double gain = 1, pitch = 1;
    bool fresh = true;  // started since the last update
  };
  SoundHandle play(SoundId sound, int priority, bool loop) override;
  void stop(SoundHandle handle) override;
  void stop_sound(SoundId sound) override;
  void stop_all() override;
  bool is_playing(SoundHandle handle) const override;
  bool is_sound_playing(SoundId sound) const override;
  void set_gain(SoundHandle handle, double gain, int fade_ms) override;
  void set_pitch(SoundHandle handle, double pitch) override;
  void update() override;

  const std::vector<Playing>& playing() const { return playing_; }
  // Every play request ever made, in order.
  const std::vector<Playing>& history() const { return history_; }
  void clear_history() { history_.clear(); }

 private:
  Playing* find(SoundHandle handle);
  std::vector<Playing> playing_, history_;
  SoundHandle next_ = 1;
};

}  // namespace qv
