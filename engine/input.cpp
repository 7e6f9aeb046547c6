/*
 * Raw key and touch events queue up between frames, and sample() folds them into one state per key
 * code, which held(), pressed() and released() answer from until the next sample. The finger list
 * is brought up to date before the virtual keys are tested against it, and the physical and
 * virtual states are then merged. Presses and releases come from comparing the merged state with
 * the previous sample's, so sample() must run once per frame, after that frame's events are
 * queued.
 */
#include "engine/input.h"

#include <algorithm>

namespace qv {

void InputState::key_event(int code, bool down) {
  // Codes outside 0..255 are dropped here, so sample() can index its arrays with a queued code
  // unchecked.
  if (valid(code)) key_queue_.push_back({code, down});
}

void InputState::touch_down(int id, double x, double y) {
  touch_queue_.push_back({RawTouch::Down, {id, x, y}});
}
void InputState::touch_move(int id, double x, double y) {
  touch_queue_.push_back({RawTouch::Move, {id, x, y}});
}
void InputState::touch_up(int id) {
  touch_queue_.push_back({RawTouch::Up, {id, 0, 0}});
}

void InputState::sample() {
  tapped_.fill(false);
  // A key released by a sub-frame tap last time goes up now.
  for (int c = 0; c < kKeyCount; ++c) {
    if (deferred_up_[c]) {
      physical_[c] = false;
      deferred_up_[c] = false;
    }
  }
  // Marks keys that go from up to down in this batch. Down then up on an idle key leaves it held
  // with a deferred release; a further down cancels that release. Up then down on a held key also
  // sets the mark, which lets pressed() report a press though held_ stays true.
  std::array<bool, kKeyCount> went_down{};
  while (!key_queue_.empty()) {
    RawKey e = key_queue_.front();
    key_queue_.pop_front();
    if (e.down) {
      if (!physical_[e.code]) went_down[e.code] = true;
      physical_[e.code] = true;
      deferred_up_[e.code] = false;
    } else if (went_down[e.code]) {
      deferred_up_[e.code] = true;  // keep it down for this frame so the press is seen
    } else {
      physical_[e.code] = false;
    }
  }

  pressed_touches_.clear();
  released_touches_.clear();
  while (!touch_queue_.empty()) {
    RawTouch e = touch_queue_.front();
    touch_queue_.pop_front();
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.id == e.touch.id; });
    switch (e.kind) {
      case RawTouch::Down:
        if (it == touches_.end()) {
          touches_.push_back(e.touch);
          pressed_touches_.push_back(e.touch);
        } else {
          *it = e.touch;
        }
        break;
      case RawTouch::Move:
        if (it != touches_.end()) it->x = e.touch.x, it->y = e.touch.y;
        break;
      case RawTouch::Up:
        if (it != touches_.end()) {
          // Up events carry 0, 0 as their place, so the stored touch is what gets reported.
          released_touches_.push_back(*it);
          touches_.erase(it);
        }
        break;
    }
  }
  // A finger pressed and lifted within one sample still counts as down for virtual keys.
  std::vector<Touch> fingers = touches_;
  for (const Touch& t : released_touches_) {
    bool was_pressed = std::any_of(pressed_touches_.begin(), pressed_touches_.end(),
                                   [&](const Touch& p) { return p.id == t.id; });
    if (was_pressed) fingers.push_back(t);
  }

  // Both copies must be taken before held_ and virtual_held_ are rebuilt, or pressed() and
  // released() would compare the frame with itself.
  prev_held_ = held_;
  prev_virtual_held_ = virtual_held_;
  virtual_held_.fill(false);
  for (const VirtualKey& k : virtual_keys_) {
    if (!valid(k.code)) continue;
    for (const Touch& t : fingers) {
      if (t.x >= k.x1 && t.x < k.x2 && t.y >= k.y1 && t.y < k.y2) {
        virtual_held_[k.code] = true;
        break;
      }
    }
  }
  for (int c = 0; c < kKeyCount; ++c) held_[c] = physical_[c] || virtual_held_[c];
  for (int c = 0; c < kKeyCount; ++c) tapped_[c] = went_down[c];
}

bool InputState::held(int code) const {
  return valid(code) && held_[code];
}
// A physical key let go and pressed again within one sample is a new press, unless a
// virtual key held the code all along: then the merged key never went up.
bool InputState::pressed(int code) const {
  return valid(code) && held_[code] &&
         (!prev_held_[code] || (tapped_[code] && !prev_virtual_held_[code]));
}
bool InputState::released(int code) const {
  return valid(code) && prev_held_[code] && !held_[code];
}

VirtualKeyId InputState::add_virtual_key(double x1, double y1, double x2, double y2, int code) {
  VirtualKeyId id = next_virtual_id_++;
  virtual_keys_.push_back({id, x1, y1, x2, y2, code});
  return id;
}

void InputState::delete_virtual_key(VirtualKeyId id) {
  std::erase_if(virtual_keys_, [&](const VirtualKey& k) { return k.id == id; });
}

// next_virtual_id_ keeps counting, so a handle from before the reset cannot delete a key added
// after it. With prev_held_ cleared too, no key reports released() because of the reset.
void InputState::reset() {
  key_queue_.clear();
  touch_queue_.clear();
  physical_.fill(false);
  deferred_up_.fill(false);
  held_.fill(false);
  prev_held_.fill(false);
  virtual_held_.fill(false);
  prev_virtual_held_.fill(false);
  tapped_.fill(false);
  touches_.clear();
  pressed_touches_.clear();
  released_touches_.clear();
  virtual_keys_.clear();
}

}  // namespace qv
