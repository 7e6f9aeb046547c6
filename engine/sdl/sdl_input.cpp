/*
 * Turns SDL events into key and touch calls on InputState, and remembers which keys, mouse button
 * and fingers are down. That memory lets a loss of focus release what is held, and drops mouse and
 * finger moves or releases whose press was not taken. Touch ids are shared out so that the mouse
 * is 0 and fingers start at 1, and the two cannot collide. handle() returns true for key, mouse
 * and finger events even when it ignores them.
 */
#include "engine/sdl/sdl_input.h"

#include <algorithm>

namespace qv {

void SdlInput::set_hints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

int SdlInput::key_code(SDL_Keycode key) {
  // SDL's letter codes run in order, so SDLK_c gives 'A' + 2 = 67.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  switch (key) {
    case SDLK_LEFT:
      return key::kLeft;
    case SDLK_UP:
      return key::kUp;
    case SDLK_RIGHT:
      return key::kRight;
    case SDLK_DOWN:
      return key::kDown;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return key::kEnter;
    case SDLK_ESCAPE:
      return key::kEscape;
    case SDLK_BACKSPACE:
      return key::kBackspace;
    case SDLK_SPACE:
      return 32;
    case SDLK_TAB:
      return 9;
    case SDLK_LSHIFT:
    // Left and right share one code, which keys_down_ holds once.
    case SDLK_RSHIFT:
      return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 17;
    case SDLK_LALT:
    case SDLK_RALT:
      return 18;
    default:
      return -1;
  }
}

// Sends a release for everything still held and then forgets it, so a mouse or finger release that
// SDL delivers later finds no press and is ignored.
void SdlInput::release_all(InputState& input) {
  for (int code : keys_down_) input.key_event(code, false);
  keys_down_.clear();
  if (mouse_down_) input.touch_up(0);
  mouse_down_ = false;
  for (const auto& [finger, id] : fingers_) input.touch_up(id);
  fingers_.clear();
}

bool SdlInput::handle(const SDL_Event& e, InputState& input, int display_w, int display_h) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held keys stay held; repeats are no new presses
      int code = key_code(e.key.keysym.sym);
      if (code < 0) return true;
      bool down = e.type == SDL_KEYDOWN;
      if (down) {
        keys_down_.insert(code);
      } else {
        keys_down_.erase(code);
      }
      input.key_event(code, down);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      // A mouse event made from a touch is dropped, as the finger event already reports that
      // press.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return true;
      mouse_down_ = true;
      input.touch_down(0, e.button.x, e.button.y);
      return true;
    case SDL_MOUSEBUTTONUP:
      // A release counts only if its press was taken here.
      if (e.button.button != SDL_BUTTON_LEFT || !mouse_down_) return true;
      mouse_down_ = false;
      input.touch_up(0);
      return true;
    case SDL_MOUSEMOTION:
      if (mouse_down_ && e.motion.which != SDL_TOUCH_MOUSEID) {
        input.touch_move(0, e.motion.x, e.motion.y);
      }
      return true;
    case SDL_FINGERDOWN: {
      int id = 1;  // the lowest id no finger holds
      auto taken = [&](int n) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return f.second == n; });
      };
      while (taken(id)) ++id;
      fingers_[e.tfinger.fingerId] = id;
      // SDL gives finger places as fractions of the window, so 0.5 on a width of 800 is 400 px;
      // mouse places are in px already.
      input.touch_down(id, e.tfinger.x * display_w, e.tfinger.y * display_h);
      return true;
    }
    case SDL_FINGERMOTION:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        input.touch_move(it->second, e.tfinger.x * display_w, e.tfinger.y * display_h);
      }
      return true;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        // The release carries a last position, but touch_up() takes only an id, so the move has to
        // go first.
        input.touch_move(it->second, e.tfinger.x * display_w, e.tfinger.y * display_h);
        input.touch_up(it->second);
        fingers_.erase(it);
      }
      return true;
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus would otherwise stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all(input);
      // False even after a focus loss, so that the caller can still act on window events.
      return false;
    default:
      return false;
  }
}

}  // namespace qv
