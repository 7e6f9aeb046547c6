/*
 * Turns synthesised samples into SDL_mixer chunks, cached by sound and pitch. Without a worker,
 * chunk_if_ready() synthesises, converts and keeps a sound on the caller's thread. After
 * make_ahead(), the worker fills made_ at pitch 1, and callers take the bytes from there or
 * convert the samples again for other pitches. mutex_ guards queue_, made_ and stopping_; chunks_
 * and pcm_ have no lock, so chunk requests and clear() belong on one thread.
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
  if (worker_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    made_one_.notify_all();
    worker_.join();  // at most the sound it is making
  }
  clear();
}

void SoundChunks::clear() {
  // Each chunk points into its Data's bytes, so it is freed before they are. pcm_ and made_ stay,
  // so later chunks need no new synthesis.
  for (auto& [key, data] : chunks_) {
    if (data->chunk) Mix_FreeChunk(data->chunk);
  }
  chunks_.clear();
}

double SoundChunks::clamp_pitch(double pitch) {
  if (!(pitch > 0)) pitch = 1;  // also NaN
  // 1.234 becomes 1.23, 0.1 becomes 0.25 and 9 becomes 4.
  return std::clamp(std::round(pitch * 100) / 100, 0.25, 4.0);
}

// Whole hundredths from 25 to 400: pitches 1.231 and 1.234 share key 123 and so one chunk.
int SoundChunks::pitch_key(double pitch) {
  return static_cast<int>(std::lround(clamp_pitch(pitch) * 100));
}

void SoundChunks::make_ahead() {
  if (worker_.joinable()) return;
  if (!Mix_QuerySpec(&mixer_.freq, &mixer_.format, &mixer_.channels)) return;  // no mixer
  // SDL picks its converters and its resampling filter on the first conversion, unguarded:
  // one here, before two threads convert at once.
  SDL_AudioCVT warm;
  // The source rate must differ from the mixer's, or no resampling is set up: a 44100 Hz mixer
  // gives 22051.
  SDL_BuildAudioCVT(&warm, AUDIO_S16SYS, 1, mixer_.freq / 2 + 1, mixer_.format,
                    static_cast<Uint8>(mixer_.channels), mixer_.freq);
  for (const SoundInfo& s : sounds_.all()) queue_.push_back(s.number);
  worker_ = std::thread([this] { work(); });
}

void SoundChunks::work() {
  std::unique_lock lock(mutex_);
  // The thread ends when the queue runs empty, but worker_ stays joinable until the destructor
  // joins it. The other methods read joinable() as "sounds come from made_".
  while (!stopping_ && !queue_.empty()) {
    const SoundId sound = queue_.front();
    queue_.pop_front();
    if (made_.count(sound)) continue;  // asked for again after it was made
    const SoundInfo* info = sounds_.find(sound);
    // Synthesis and conversion run unlocked, so callers can fetch finished sounds or queue others
    // meanwhile.
    lock.unlock();
    Made made;
    if (info) made.pcm = art_.synth(*info);
    made.bytes = convert(made.pcm, 100, mixer_);
    made.converted = true;
    lock.lock();
    made_.emplace(sound, std::move(made));
    made_one_.notify_all();
  }
}

std::optional<std::vector<Uint8>> SoundChunks::convert(const Pcm& pcm, int key_pitch,
                                                       const MixerFormat& mixer) {
  if (pcm.samples.empty() || pcm.rate <= 0 || mixer.freq <= 0) return std::nullopt;
  // A 22050 Hz sound at key 200 is declared as 44100 Hz, so on a 44100 Hz mixer it plays in half
  // the time.
  const int src_rate = static_cast<int>(std::lround(pcm.rate * key_pitch / 100.0));
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, src_rate, mixer.format,
                        static_cast<Uint8>(mixer.channels), mixer.freq) < 0) {
    return std::nullopt;
  }
  const std::size_t in_bytes = pcm.samples.size() * sizeof(std::int16_t);
  // SDL converts in place, so the buffer needs room for the largest step, len_mult times the
  // input. It is cut to the final length afterwards.
  std::vector<Uint8> bytes(in_bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(bytes.data(), pcm.samples.data(), in_bytes);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(in_bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
  bytes.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : in_bytes);
  return bytes;
}

const Pcm* SoundChunks::samples(SoundId sound) {
  if (auto it = pcm_.find(sound); it != pcm_.end()) return &it->second;
  const SoundInfo* info = sounds_.find(sound);
  if (!info) return nullptr;
  return &pcm_.emplace(sound, art_.synth(*info)).first->second;
}

// A null chunk is kept too, so a silent or failed sound is not converted or logged again until
// clear().
Mix_Chunk* SoundChunks::keep(std::pair<SoundId, int> key, const Pcm* pcm,
                             std::optional<std::vector<Uint8>> bytes) {
  auto data = std::make_unique<Data>();
  if (bytes && !bytes->empty()) {
    data->bytes = std::move(*bytes);
    // Mix_QuickLoad_RAW copies nothing: the chunk plays straight from data->bytes, which must not
    // change while it exists.
    data->chunk = Mix_QuickLoad_RAW(data->bytes.data(), static_cast<Uint32>(data->bytes.size()));
  }
  if (!data->chunk && pcm && !pcm->samples.empty() && pcm->rate > 0) {
    log_warn_limited("audio", "chunk",
                     "cannot prepare sound " + std::to_string(key.first) + ": " + SDL_GetError());
  }
  Mix_Chunk* result = data->chunk;
  chunks_.emplace(key, std::move(data));
  return result;
}

Mix_Chunk* SoundChunks::chunk(SoundId sound, double pitch) {
  if (worker_.joinable()) {
    std::unique_lock lock(mutex_);
    if (!made_.count(sound) && sounds_.find(sound)) {
      // The worker may be making this very sound; work() then skips the repeated entry.
      queue_.push_front(sound);
      made_one_.wait(lock, [&] { return made_.count(sound) > 0 || stopping_; });
    }
  }
  return chunk_if_ready(sound, pitch).value_or(nullptr);
}

std::optional<Mix_Chunk*> SoundChunks::chunk_if_ready(SoundId sound, double pitch) {
  const auto key = std::make_pair(sound, pitch_key(pitch));
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second->chunk;
  if (!worker_.joinable()) {
    MixerFormat mixer;
    const Pcm* pcm = samples(sound);
    if (!pcm || !Mix_QuerySpec(&mixer.freq, &mixer.format, &mixer.channels)) {
      return keep(key, pcm, std::nullopt);
    }
    return keep(key, pcm, convert(*pcm, key.second, mixer));
  }
  std::unique_lock lock(mutex_);
  auto it = made_.find(sound);
  if (it == made_.end()) {
    if (!sounds_.find(sound)) return keep(key, nullptr, std::nullopt);
    // Asking for the same sound frame after frame does not pile up copies of it at the front.
    if (queue_.empty() || queue_.front() != sound) queue_.push_front(sound);
    return std::nullopt;
  }
  Made& made = it->second;
  lock.unlock();  // the worker never touches a sound it has made
  if (key.second == 100 && made.converted) {
    made.converted = false;  // the bytes move to the chunk; after a clear() they are made again
    return keep(key, &made.pcm, std::move(made.bytes));
  }
  return keep(key, &made.pcm, convert(made.pcm, key.second, mixer_));
}

}  // namespace qv
