// Blocking prompts in the SDL window: events to the overlay, the last frame redrawn under it.
#pragma once

#include <SDL2/SDL.h>

#include <functional>

#include "engine/prompt/modal_host.h"
#include "engine/prompt/prompt_overlay.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/tee_renderer.h"

namespace qv {

class SdlModalHost : public ModalHost {
 public:
  // `last_frame` is the renderer the game draws through; its last frame is shown again on
  // `out` under the overlay.
  SdlModalHost(SdlRenderer& out, const TeeRenderer& last_frame)
      : out_(out), last_frame_(last_frame) {}

  // Waits up to about a frame for events, gives keys and typed text to `overlay` and the rest
  // to pass_on, then draws the last frame with the overlay over it and presents it. False once
  // the window is being closed (closed() stays true).
  bool pump_modal(PromptOverlay& overlay) override;
  bool closed() const { return closed_; }

  // Events a prompt does not take while the game waits: window changes, renderer resets and
  // releases (so nothing stays held); presses and motion are dropped. May be empty.
  std::function<void(const SDL_Event&)> pass_on;

  // Gives a key press or typed text to `overlay`; false for any other event. Every key press
  // goes to an open overlay, so that none reaches the game behind it.
  static bool give_to_overlay(const SDL_Event& e, PromptOverlay& overlay);
  // Text input (with the platform's on-screen keyboard or input method) is on while a prompt
  // takes typing, and off otherwise.
  static void want_text_input(bool on);
  // Whether an event the overlay does not take still reaches the game while a prompt is open.
  static bool reaches_game_behind_prompt(const SDL_Event& e);
  // A mouse or finger release is a tap on the overlay's buttons (display px); it still reaches
  // the game as a release, which finishes a touch begun before the prompt and starts nothing.
  static void tap_overlay(const SDL_Event& e, PromptOverlay& overlay, int display_w, int display_h);

 private:
  void handle(const SDL_Event& e, PromptOverlay& overlay);

  SdlRenderer& out_;
  const TeeRenderer& last_frame_;
  bool closed_ = false;
};

}  // namespace qv
