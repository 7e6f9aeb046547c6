/*
 * Tracks sounds in lists without producing any audio. play adds an entry to playing_ and a copy to
 * history_; the stop methods and update remove from playing_ alone, so finished sounds remain in
 * the history.
 */
#include <algorithm>

#include "engine/audio.h"

namespace qv {

SoundHandle RecordingAudio::play(SoundId sound, int priority, bool loop) {
  Playing p{next_++, sound, priority, loop};
  playing_.push_back(p);
  // This is a separate copy, so later gain and pitch changes do not show in it.
  history_.push_back(p);
  return p.handle;
}

void RecordingAudio::stop(SoundHandle handle) {
  std::erase_if(playing_, [&](const Playing& p) { return p.handle == handle; });
}

void RecordingAudio::stop_sound(SoundId sound) {
  std::erase_if(playing_, [&](const Playing& p) { return p.sound == sound; });
}

void RecordingAudio::stop_all() {
  playing_.clear();
}

bool RecordingAudio::is_playing(SoundHandle handle) const {
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const Playing& p) { return p.handle == handle; });
}

bool RecordingAudio::is_sound_playing(SoundId sound) const {
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const Playing& p) { return p.sound == sound; });
}

// The pointer goes into playing_ and holds only until that list next changes, so callers use it at
// once.
RecordingAudio::Playing* RecordingAudio::find(SoundHandle handle) {
  auto it = std::find_if(playing_.begin(), playing_.end(),
                         [&](const Playing& p) { return p.handle == handle; });
  return it == playing_.end() ? nullptr : &*it;
}

void RecordingAudio::set_gain(SoundHandle handle, double gain, int) {
  if (Playing* p = find(handle)) p->gain = gain;
}

void RecordingAudio::set_pitch(SoundHandle handle, double pitch) {
  if (Playing* p = find(handle)) p->pitch = pitch;
}

void RecordingAudio::update() {
  // Removal comes before the flags are cleared: a fresh one-shot survives this update and goes at
  // the next. Swapped, it would vanish at once.
  std::erase_if(playing_, [](const Playing& p) { return !p.loop && !p.fresh; });
  for (Playing& p : playing_) p.fresh = false;
}

}  // namespace qv
