// The Audio on SDL2_mixer: one mixer channel per playing sound, chunks made by our synthesiser.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <vector>

#include "engine/artwork.h"
#include "engine/audio.h"
#include "engine/sdl/sound_chunks.h"
#include "engine/sound_table.h"

namespace qv {

// Gain is the channel volume, faded frame by frame in update() (60 per second). Pitch
// resamples the sound into a new chunk (kept per pitch, see SoundChunks) and continues it
// on its channel: a one-shot sound from where it had got to, a loop from its start. Playing
// position is counted in update() calls, not read from the clock.
class SdlAudio : public Audio {
 public:
  // Opens the default audio device. ok() is false (and nothing plays) when none opens. `art`
  // synthesises the sounds; it must outlive the audio.
  SdlAudio(const SoundTable& sounds, const Artwork& art, int channels = 32);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  bool ok() const { return ok_; }
  // Makes every sound ahead on a worker thread (see SoundChunks::make_ahead). From then on a
  // sound played before it is made holds its channel and handle, counts as playing, and
  // starts from its beginning at the first update() that finds it made: no call waits.
  void make_ahead();

  // A free channel, or else the channel of the lowest-priority sound (the oldest of equals)
  // when that priority is lower than `priority`; 0 when neither, or the sound is silent.
  SoundHandle play(SoundId sound, int priority, bool loop) override;
  void stop(SoundHandle handle) override;
  void stop_sound(SoundId sound) override;
  void stop_all() override;
  bool is_playing(SoundHandle handle) const override;
  bool is_sound_playing(SoundId sound) const override;
  void set_gain(SoundHandle handle, double gain, int fade_ms) override;
  void set_pitch(SoundHandle handle, double pitch) override;
  void update() override;

 private:
  struct Voice {
    SoundHandle handle = 0;  // 0: free
    SoundId sound = kNone;
    int priority = 0;
    bool loop = false;
    std::uint64_t started = 0;  // play order, for ties
    double gain = 1, gain_target = 1, gain_step = 0;
    int fade_frames = 0;  // left
    double pitch = 1;
    double position = 0;        // seconds of the sound played so far
    Mix_Chunk* tail = nullptr;  // our chunk over the rest of a pitched sound, or nullptr
    bool waiting = false;       // its samples are still being made
  };
  bool start_waiting(int channel);  // true when the samples were made and it now plays
  bool busy(int channel) const;
  int channel_of(SoundHandle handle) const;  // -1 when it no longer plays
  void halt(int channel);
  void apply_volume(int channel);

  SoundChunks chunks_;
  std::vector<Voice> voices_;  // by channel
  bool ok_ = false;
  SoundHandle next_handle_ = 1;
  std::uint64_t plays_ = 0;
  int freq_ = 44100, frame_bytes_ = 4;
};

}  // namespace qv
