// Sounds as SDL_mixer chunks in the mixer's format, synthesised on first use and kept, or made
// ahead on a worker thread so that the game's frames never wait for a synthesiser.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/artwork.h"
#include "engine/image.h"
#include "engine/sound_table.h"

namespace qv {

class SoundChunks {
 public:
  // The mixer must be open while chunks are made and freed. `art` synthesises the sounds;
  // it must outlive the chunks.
  SoundChunks(const SoundTable& sounds, const Artwork& art);
  ~SoundChunks();
  SoundChunks(const SoundChunks&) = delete;
  SoundChunks& operator=(const SoundChunks&) = delete;

  // From now on every sound of the manifest is made on a worker thread, in number order but
  // any sound asked for first; ready() and chunk_if_ready() then never synthesise on the
  // caller's thread. The samples are the same as those made on first use.
  void make_ahead();

  // The sound at `pitch` (1 = as made; rounded to 1/100, clamped to [0.25, 4]): the samples
  // are resampled from pitch x their rate, which plays them faster and higher. nullptr for
  // a number outside the manifest or a silent sound. Made ahead, it waits for the worker.
  Mix_Chunk* chunk(SoundId sound, double pitch = 1);
  // Like chunk(), but nullopt while the worker is still making the sound (it goes next).
  std::optional<Mix_Chunk*> chunk_if_ready(SoundId sound, double pitch = 1);
  static double clamp_pitch(double pitch);
  void clear();  // frees every chunk; nothing may be playing

 private:
  struct Data {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  // What the worker makes of one sound: its samples and their bytes at pitch 1.
  struct Made {
    Pcm pcm;
    std::optional<std::vector<Uint8>> bytes;  // nullopt: silent or not convertible
    bool converted = false;                   // `bytes` not yet taken by a chunk
  };
  struct MixerFormat {
    int freq = 0, channels = 0;
    Uint16 format = 0;
  };
  static int pitch_key(double pitch);
  static std::optional<std::vector<Uint8>> convert(const Pcm& pcm, int key_pitch,
                                                   const MixerFormat& mixer);
  const Pcm* samples(SoundId sound);
  // Keeps a chunk over `bytes` (none: silent); a sound with samples but no chunk is logged.
  Mix_Chunk* keep(std::pair<SoundId, int> key, const Pcm* pcm,
                  std::optional<std::vector<Uint8>> bytes);
  void work();

  const SoundTable& sounds_;
  const Artwork& art_;
  std::map<SoundId, Pcm> pcm_;
  std::map<std::pair<SoundId, int>, std::unique_ptr<Data>> chunks_;  // key: sound, pitch x 100

  // Made ahead: the worker takes sounds from the front of `queue_` and leaves them in `made_`.
  MixerFormat mixer_;
  std::mutex mutex_;
  std::condition_variable made_one_;
  std::deque<SoundId> queue_;
  std::map<SoundId, Made> made_;  // entries are never changed once made
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace qv
