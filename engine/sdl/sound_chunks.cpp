/*
 * Converts synthesised samples to the mixer's output format and caches both stages: raw samples by
 * sound, finished chunks by sound and pitch. A request turns the pitch into an integer key and
 * returns a stored chunk, or else fetches the samples, converts them and stores the outcome.
 * clear() drops only the chunks, so later requests convert again without a new synthesis.
 */
#include "engine/sdl/sound_chunks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.h"

namespace qv {

SoundChunks::SoundChunks(const SoundTable& sounds, const Artwork& art)
    : sounds_(sounds), art_(art) {}

SoundChunks::~SoundChunks() {
  clear();
}

void SoundChunks::clear() {
  for (auto& [key, data] : chunks_) {
    if (data->chunk) Mix_FreeChunk(data->chunk);
  }
  chunks_.clear();
}

double SoundChunks::clamp_pitch(double pitch) {
  if (!(pitch > 0)) pitch = 1;  // also NaN
  // For example, 1.234 becomes 1.23, while 0.1 is raised to 0.25 and 9 is lowered to 4.
  return std::clamp(std::round(pitch * 100) / 100, 0.25, 4.0);
}

const Pcm* SoundChunks::samples(SoundId sound) {
  if (auto it = pcm_.find(sound); it != pcm_.end()) return &it->second;
  const SoundInfo* info = sounds_.find(sound);
  if (!info) return nullptr;
  // Map entries do not move when others are inserted, so the returned pointer stays valid as more
  // sounds are added.
  return &pcm_.emplace(sound, art_.synth(*info)).first->second;
}

Mix_Chunk* SoundChunks::chunk(SoundId sound, double pitch) {
  // An integer key makes nearly equal pitches share one chunk: 1.234 and 1.23 both give 123.
  int key_pitch = static_cast<int>(std::lround(clamp_pitch(pitch) * 100));
  auto key = std::make_pair(sound, key_pitch);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second->chunk;

  auto data = std::make_unique<Data>();
  const Pcm* pcm = samples(sound);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (pcm && !pcm->samples.empty() && pcm->rate > 0 && Mix_QuerySpec(&freq, &format, &channels)) {
    // Pitch is applied by misstating the source rate: 22050 Hz samples at pitch 2 are declared as
    // 44100 Hz, so they convert to half the playing time.
    int src_rate = static_cast<int>(std::lround(pcm->rate * key_pitch / 100.0));
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, src_rate, format,
                                  static_cast<Uint8>(channels), freq);
    std::size_t in_bytes = pcm->samples.size() * sizeof(std::int16_t);
    if (built >= 0) {
      // SDL converts in place and may need len_mult times the input size while working; the buffer
      // is cut to the real length afterwards.
      data->bytes.resize(in_bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
      std::memcpy(data->bytes.data(), pcm->samples.data(), in_bytes);
      cvt.buf = data->bytes.data();
      cvt.len = static_cast<int>(in_bytes);
      if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) built = -1;
      data->bytes.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : in_bytes);
    }
    if (built >= 0 && !data->bytes.empty()) {
      // The chunk borrows these bytes, so Data keeps both together on the heap, and moving its
      // unique_ptr into the map leaves the buffer where it is.
      data->chunk = Mix_QuickLoad_RAW(data->bytes.data(), static_cast<Uint32>(data->bytes.size()));
    }
    if (!data->chunk) {
      log_warn_limited("audio", "chunk",
                       "cannot prepare sound " + std::to_string(sound) + ": " + SDL_GetError());
    }
  }
  Mix_Chunk* result = data->chunk;
  // A null chunk is stored too, so a sound that gave none is not tried again at this pitch until
  // clear().
  chunks_.emplace(key, std::move(data));
  return result;
}

}  // namespace qv
