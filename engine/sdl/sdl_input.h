// Feeds SDL's keyboard, mouse and finger events into the game's input state.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <set>

#include "engine/input.h"

namespace qv {

class SdlInput {
 public:
  // Stops SDL from turning touches into mouse events and the mouse into touches, so that
  // each press arrives once and nothing is emulated. Call before SDL_Init.
  static void set_hints();
  // The game's key code for an SDL key (arrows 37..40, letters by their upper-case code,
  // digits, Enter 13, Escape 27, Backspace 8, Space 32, Tab 9, Shift 16, Ctrl 17, Alt 18);
  // -1 for keys the game has no code for.
  static int key_code(SDL_Keycode key);

  // Handles one event; false when it is no input event. Touches are in display px: the
  // mouse is touch 0 (left button), fingers are 1, 2, ... in the order they land.
  bool handle(const SDL_Event& event, InputState& input, int display_w, int display_h);

 private:
  void release_all(InputState& input);

  std::map<SDL_FingerID, int> fingers_;
  std::set<int> keys_down_;
  bool mouse_down_ = false;
};

}  // namespace qv
