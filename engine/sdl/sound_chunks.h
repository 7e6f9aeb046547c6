// Sounds as SDL_mixer chunks in the mixer's format, synthesised on first use and kept.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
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

  // The sound at `pitch` (1 = as made; rounded to 1/100, clamped to [0.25, 4]): the samples
  // are resampled from pitch x their rate, which plays them faster and higher. nullptr for
  // a number outside the manifest or a silent sound.
  Mix_Chunk* chunk(SoundId sound, double pitch = 1);
  static double clamp_pitch(double pitch);
  void clear();  // frees every chunk; nothing may be playing

 private:
  struct Data {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  const Pcm* samples(SoundId sound);

  const SoundTable& sounds_;
  const Artwork& art_;
  std::map<SoundId, Pcm> pcm_;
  std::map<std::pair<SoundId, int>, std::unique_ptr<Data>> chunks_;  // key: sound, pitch x 100
};

}  // namespace qv
