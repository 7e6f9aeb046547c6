/*
 * Runs one step of a blocking prompt per pump_modal() call: it waits briefly for events, sorts
 * them between the overlay and pass_on, then redraws the game's last frame with the overlay on
 * top. Once a quit event has been seen, closed_ stays set and later calls return false without
 * drawing.
 */
#include "engine/sdl/sdl_modal_host.h"

#include "engine/draw_replay.h"
#include "engine/input.h"
#include "engine/sdl/sdl_input.h"

namespace qv {
namespace {

constexpr int kFrameMs = 16;

}  // namespace

bool SdlModalHost::reaches_game_behind_prompt(const SDL_Event& e) {
  return e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP ||
         e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
         e.type == SDL_RENDER_DEVICE_RESET;
}

bool SdlModalHost::give_to_overlay(const SDL_Event& e, PromptOverlay& overlay) {
  if (e.type == SDL_TEXTINPUT) {
    overlay.type(e.text.text);
    return true;
  }
  if (e.type != SDL_KEYDOWN) return false;
  SDL_Keycode sym = e.key.keysym.sym;
  // The keypad's Enter answers a prompt like the main one.
  if (sym == SDLK_KP_ENTER) sym = SDLK_RETURN;
  int code = SdlInput::key_code(sym);
  if (code == key::kBackspace || code == key::kEnter || code == key::kEscape) overlay.key(code);
  // True for keys the overlay has no use for as well, so handle() passes no key press on while the
  // prompt is open.
  return true;
}

void SdlModalHost::tap_overlay(const SDL_Event& e, PromptOverlay& overlay, int display_w,
                               int display_h) {
  // A finger also raises a mouse event of its own: only the finger's counts.
  if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT &&
      e.button.which != SDL_TOUCH_MOUSEID) {
    overlay.tap(e.button.x, e.button.y);
  } else if (e.type == SDL_FINGERUP) {
    // Finger places come as fractions of the window: 0.5 on a display 800 px wide is 400.
    overlay.tap(e.tfinger.x * display_w, e.tfinger.y * display_h);
  }
}

void SdlModalHost::want_text_input(bool on) {
  // pump_modal() asks on every call, so input already in the wanted state is left alone.
  if (on && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!on && SDL_IsTextInputActive()) SDL_StopTextInput();
}

void SdlModalHost::handle(const SDL_Event& e, PromptOverlay& overlay) {
  // Comes first and takes nothing away: the same release goes on to pass_on below. The tap may
  // close the overlay, hence the second is_open() check.
  if (overlay.is_open()) tap_overlay(e, overlay, last_frame_.display_w(), last_frame_.display_h());
  if (e.type == SDL_QUIT) {
    closed_ = true;
  } else if (overlay.is_open() && give_to_overlay(e, overlay)) {
    // taken by the prompt
  } else if (reaches_game_behind_prompt(e) && pass_on) {
    pass_on(e);
  }
}

bool SdlModalHost::pump_modal(PromptOverlay& overlay) {
  if (closed_) return false;
  want_text_input(overlay.kind() != PromptOverlay::Kind::Message);
  SDL_Event e;
  // Sleeps until an event comes or the next redraw is due, never spinning.
  if (SDL_WaitEventTimeout(&e, kFrameMs)) {
    handle(e, overlay);
    while (SDL_PollEvent(&e)) handle(e, overlay);
  }
  if (closed_) return false;
  int w = last_frame_.display_w(), h = last_frame_.display_h();
  out_.begin_frame(last_frame_.view(), w, h, last_frame_.clear_colour());
  replay_calls(last_frame_.last(), out_);
  // The replayed calls may end in the game's view; the overlay is laid out in display px.
  out_.begin_screen_space();
  out_.set_blend(BlendMode::Normal);
  overlay.draw(out_, w, h);
  out_.end_frame();
  return true;
}

}  // namespace qv
