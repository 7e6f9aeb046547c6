/*
 * Plays sounds on mixer channels, with one Voice per channel holding what the mixer does not know:
 * handle, priority, fade, pitch and position. play() picks a channel and gives out a handle, which
 * the other calls turn back into a channel through channel_of(). update() must run once per frame:
 * it starts sounds whose samples have become ready, frees channels that have ended, counts
 * positions and moves fades. halt() is the one way a voice is reset, so that its tail chunk is
 * freed with it.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/log.h"

namespace qv {

SdlAudio::SdlAudio(const SoundTable& sounds, const Artwork& art, int channels)
    : chunks_(sounds, art) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_warn("audio", std::string("no audio: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_warn("audio", std::string("no audio device: ") + Mix_GetError());
    // The destructor does nothing while ok_ is false, so the subsystem is shut down here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int n = Mix_AllocateChannels(std::max(1, channels));
  voices_.resize(static_cast<std::size_t>(n));
  Uint16 format = 0;
  int out_channels = 0;
  // The device may have opened with another rate or format than asked for; set_pitch() needs the
  // real ones to turn seconds into bytes. 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame.
  Mix_QuerySpec(&freq_, &format, &out_channels);
  frame_bytes_ = std::max(1, SDL_AUDIO_BITSIZE(format) / 8 * out_channels);
  ok_ = true;
}

SdlAudio::~SdlAudio() {
  if (!ok_) return;
  Mix_HaltChannel(-1);
  // Tails point into samples owned by chunks_, so they go before chunks_ is cleared, and both
  // before the mixer closes.
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) halt(ch);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::make_ahead() {
  if (ok_) chunks_.make_ahead();
}

bool SdlAudio::busy(int channel) const {
  const Voice& v = voices_[channel];
  // A waiting voice holds its channel although the mixer plays nothing there. A voice whose sound
  // has ended is not busy, even before update() resets it.
  return v.handle != 0 && (v.waiting || Mix_Playing(channel));
}

int SdlAudio::channel_of(SoundHandle handle) const {
  if (!ok_ || handle == 0) return -1;
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
    if (voices_[ch].handle == handle) return busy(ch) ? ch : -1;
  }
  return -1;
}

void SdlAudio::halt(int channel) {
  Mix_HaltChannel(channel);
  Voice& v = voices_[channel];
  if (v.tail) Mix_FreeChunk(v.tail);  // only the chunk; its samples belong to chunks_
  v = Voice{};
}

void SdlAudio::apply_volume(int channel) {
  double g = std::clamp(voices_[channel].gain, 0.0, 1.0);
  Mix_Volume(channel, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
}

SoundHandle SdlAudio::play(SoundId sound, int priority, bool loop) {
  if (!ok_) return 0;
  // No value means the samples are not made yet; a null chunk means silence, refused here before
  // any other sound loses its channel.
  const std::optional<Mix_Chunk*> made = chunks_.chunk_if_ready(sound);
  if (made && !*made) return 0;
  int channel = -1;
  for (int ch = 0; ch < static_cast<int>(voices_.size()) && channel < 0; ++ch) {
    if (!busy(ch)) channel = ch;
  }
  if (channel < 0) {
    // Every channel busy: the lowest priority gives way, the oldest of equals first.
    int lowest = 0;
    for (int ch = 1; ch < static_cast<int>(voices_.size()); ++ch) {
      const Voice &a = voices_[ch], &b = voices_[lowest];
      if (a.priority < b.priority || (a.priority == b.priority && a.started < b.started)) {
        lowest = ch;
      }
    }
    // With priorities 5, 3, 3 started 1st, 7th and 4th, the third channel is chosen; a new sound
    // of priority 4 takes it, one of priority 3 is refused.
    if (voices_[lowest].priority >= priority) return 0;
    channel = lowest;
  }
  halt(channel);
  Voice& v = voices_[channel];
  if (made && Mix_PlayChannel(channel, *made, loop ? -1 : 0) < 0) {
    log_warn_limited("audio", "play", std::string("cannot play: ") + Mix_GetError());
    return 0;
  }
  v.handle = next_handle_;
  // Wraps to 1, since 0 stands for no sound.
  next_handle_ = next_handle_ == INT_MAX ? 1 : next_handle_ + 1;
  v.sound = sound;
  v.priority = priority;
  v.loop = loop;
  v.started = ++plays_;
  v.waiting = !made;
  apply_volume(channel);
  return v.handle;
}

void SdlAudio::stop(SoundHandle handle) {
  if (int ch = channel_of(handle); ch >= 0) halt(ch);
}

void SdlAudio::stop_sound(SoundId sound) {
  if (!ok_) return;
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
    if (voices_[ch].handle && voices_[ch].sound == sound) halt(ch);
  }
}

void SdlAudio::stop_all() {
  if (!ok_) return;
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) halt(ch);
}

bool SdlAudio::is_playing(SoundHandle handle) const {
  return channel_of(handle) >= 0;
}

bool SdlAudio::is_sound_playing(SoundId sound) const {
  if (!ok_) return false;
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
    if (voices_[ch].sound == sound && busy(ch)) return true;
  }
  return false;
}

void SdlAudio::set_gain(SoundHandle handle, double gain, int fade_ms) {
  int ch = channel_of(handle);
  if (ch < 0) return;
  Voice& v = voices_[ch];
  v.gain_target = std::clamp(gain, 0.0, 1.0);
  // Rounded up to whole updates: 20 ms is 1.2 frames and so fades over 2.
  v.fade_frames = fade_ms > 0 ? static_cast<int>(std::ceil(fade_ms * 60.0 / 1000.0)) : 0;
  if (v.fade_frames == 0) {
    v.gain = v.gain_target;
    apply_volume(ch);
  } else {
    v.gain_step = (v.gain_target - v.gain) / v.fade_frames;
  }
}

void SdlAudio::set_pitch(SoundHandle handle, double pitch) {
  int ch = channel_of(handle);
  if (ch < 0) return;
  pitch = SoundChunks::clamp_pitch(pitch);
  Voice keep = voices_[ch];
  // Compared with the pitch last applied, so small steps that are skipped still add up to a change
  // in the end.
  if (std::abs(pitch - keep.pitch) < 0.005) return;
  if (keep.waiting) {  // it starts at this pitch
    voices_[ch].pitch = pitch;
    return;
  }
  Mix_Chunk* full = chunks_.chunk(keep.sound, pitch);
  if (!full) return;
  Mix_Chunk* tail = nullptr;
  Mix_Chunk* start = full;
  double position = 0;
  if (!keep.loop) {
    // Continue where the sound had got to: a chunk over the rest of the pitched samples.
    position = keep.position;
    // position counts seconds at normal pitch. After 1 s, pitch 2 at 44100 Hz gives 22050 frames,
    // or 88200 bytes at 4 a frame. Cutting to whole frames before multiplying keeps the offset on
    // a frame boundary.
    Uint32 offset = static_cast<Uint32>(position / pitch * freq_) * frame_bytes_;
    if (offset >= full->alen) {
      halt(ch);  // it was about to end anyway
      return;
    }
    if (offset > 0) {
      tail = Mix_QuickLoad_RAW(full->abuf + offset, full->alen - offset);
      if (tail) start = tail;
    }
  }
  keep.tail = nullptr;  // halt() frees the old one
  // Resets the voice, so its state lives on in keep until the new chunk plays; if that fails, the
  // handle has ended.
  halt(ch);
  if (Mix_PlayChannel(ch, start, keep.loop ? -1 : 0) < 0) {
    if (tail) Mix_FreeChunk(tail);
    return;
  }
  keep.pitch = pitch;
  keep.position = position;
  keep.tail = tail;
  voices_[ch] = keep;
  apply_volume(ch);
}

void SdlAudio::update() {
  if (!ok_) return;
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
    Voice& v = voices_[ch];
    // A voice started in this call has played nothing yet, so its position is not advanced below.
    // A failed start has reset the voice, which the handle check then skips.
    const bool started = v.waiting && start_waiting(ch);
    if (!v.handle) continue;
    if (!v.waiting && !Mix_Playing(ch)) {
      halt(ch);
      continue;
    }
    if (!v.waiting && !started) v.position += v.pitch / 60.0;
    if (v.fade_frames > 0) {
      // The last step sets the target itself, so rounding in gain_step leaves no remainder.
      v.gain = --v.fade_frames == 0 ? v.gain_target : v.gain + v.gain_step;
      apply_volume(ch);
    }
  }
}

bool SdlAudio::start_waiting(int channel) {
  Voice& v = voices_[channel];
  const std::optional<Mix_Chunk*> made = chunks_.chunk_if_ready(v.sound, v.pitch);
  if (!made) return false;
  if (!*made || Mix_PlayChannel(channel, *made, v.loop ? -1 : 0) < 0) {
    halt(channel);  // silent, or it cannot play
    return false;
  }
  v.waiting = false;
  apply_volume(channel);
  return true;
}

}  // namespace qv
