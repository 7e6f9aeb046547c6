// What a blocking prompt needs from the window: events and redraws while the game waits.
#pragma once

namespace qv {

class PromptOverlay;

class ModalHost {
 public:
  virtual ~ModalHost() = default;
  // Called in a loop while a blocking prompt is open, and never runs a game frame: handles the
  // window's pending events, giving keys (key::kBackspace, kEnter, kEscape) and typed text to
  // `overlay`, then presents the game's last picture with overlay.draw() over it. Should wait
  // for an event or about one frame rather than spin. False when the window is closing; the
  // prompt is then cancelled.
  virtual bool pump_modal(PromptOverlay& overlay) = 0;
};

}  // namespace qv
