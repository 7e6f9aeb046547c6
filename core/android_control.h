// o_android_control: the twelve on-screen keys of a fight, placed from the display size.
#pragma once

#include <array>

#include "core/game_behaviour.h"

namespace qv {

// One on-screen key: a square of `size` display px with its top-left corner at (x, y).
struct ScreenKey {
  int code;     // the key code it raises
  double x, y;  // display px
  double size;  // display px
  int frame;    // its picture in s_android_buttons / s_android_buttons_alpha
};

// Registration order: left, right, up, down, Z, X, C, A, S, Q, W, E.
enum ScreenKeyIndex {
  kKeyLeft,
  kKeyRight,
  kKeyUp,
  kKeyDown,
  kKeyZ,
  kKeyX,
  kKeyC,
  kKeyA,
  kKeyS,
  kKeyQ,
  kKeyW,
  kKeyE,
  kScreenKeyCount
};

// The keys on a display of w x h px. `layout` 1 is the inverted T; 2, and any other value
// (only a hand-edited save holds one), the cross.
std::array<ScreenKey, kScreenKeyCount> screen_key_layout(double w, double h, int layout);

class AndroidControl final : public GameBehaviour {
 public:
  void on_create() override;
  void on_draw_screen() override;
  // Leaving the room by any way, also frozen by the pause, removes the keys.
  void on_clean_up() override;
  void on_draw() override {}
  void visit_vars(VarVisitor& v) override;

 private:
  void remove_keys();
  std::array<ScreenKey, kScreenKeyCount> keys_{};
  double keysize_ = 0, keysize2_ = 0;
  bool registered_ = false;
};

}  // namespace qv
