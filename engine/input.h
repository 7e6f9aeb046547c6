// Keyboard, touch and on-screen virtual keys, sampled once per frame into one key state.
#pragma once

#include <array>
#include <deque>
#include <vector>

namespace qv {

// Key codes the game uses: arrows 37..40, letters by their upper-case code.
namespace key {
inline constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
inline constexpr int kA = 65, kC = 67, kE = 69, kO = 79, kQ = 81, kS = 83, kW = 87, kX = 88,
                     kZ = 90;
inline constexpr int kEscape = 27, kEnter = 13, kBackspace = 8;
}  // namespace key

// One finger (the mouse is finger 0), in display px.
struct Touch {
  int id = 0;
  double x = 0, y = 0;
};

// Handle of a virtual key; deleting a handle twice, or 0, is harmless.
using VirtualKeyId = int;

class InputState {
 public:
  static constexpr int kKeyCount = 256;

  // Raw events, queued by a backend or a script between frames.
  void key_event(int code, bool down);
  void touch_down(int id, double x, double y);
  void touch_move(int id, double x, double y);
  void touch_up(int id);

  // Folds the queued events into this frame's state. A key that went down and up again
  // since the last sample counts as pressed and held now, and released in the next sample.
  void sample();

  // Merged state of physical and virtual keys for the current frame.
  bool held(int code) const;
  bool pressed(int code) const;
  bool released(int code) const;

  // Touches: down now, pressed this frame, released this frame (with their last place).
  const std::vector<Touch>& touches() const { return touches_; }
  const std::vector<Touch>& touches_pressed() const { return pressed_touches_; }
  const std::vector<Touch>& touches_released() const { return released_touches_; }

  // A display rectangle [x1, x2) x [y1, y2) that holds `code` while any touch lies in it.
  VirtualKeyId add_virtual_key(double x1, double y1, double x2, double y2, int code);
  void delete_virtual_key(VirtualKeyId id);
  std::size_t virtual_key_count() const { return virtual_keys_.size(); }
  struct VirtualKey {
    VirtualKeyId id;
    double x1, y1, x2, y2;
    int code;
  };

  void reset();  // everything up, no touches, no virtual keys

 private:
  static bool valid(int code) { return code >= 0 && code < kKeyCount; }
  struct RawKey {
    int code;
    bool down;
  };
  struct RawTouch {
    enum Kind { Down, Move, Up } kind;
    Touch touch;
  };

  std::deque<RawKey> key_queue_;
  std::deque<RawTouch> touch_queue_;
  std::array<bool, kKeyCount> physical_{};
  std::array<bool, kKeyCount> deferred_up_{};
  std::array<bool, kKeyCount> held_{}, prev_held_{};
  std::array<bool, kKeyCount> virtual_held_{}, prev_virtual_held_{};  // by touches only
  std::array<bool, kKeyCount> tapped_{};  // went down since the last sample
  std::vector<Touch> touches_, pressed_touches_, released_touches_;
  std::vector<VirtualKey> virtual_keys_;
  VirtualKeyId next_virtual_id_ = 1;
};

}  // namespace qv
