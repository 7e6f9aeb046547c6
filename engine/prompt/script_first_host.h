// Prompts in a window that a --input script can answer: the script first, then the player.
#pragma once

#include <functional>

#include "engine/input_script.h"
#include "engine/prompt/modal_host.h"
#include "engine/prompt/prompt_overlay.h"

namespace qv {

// A blocking prompt takes the script's next answer stamped at or before the current frame
// ("F answer TEXT" confirms TEXT; "F answer" alone cancels, or closes a message box); without
// one the player answers it through `player`.
class ScriptFirstHost : public ModalHost {
 public:
  // `script` may be null (no --input); `frame` gives the current frame number.
  ScriptFirstHost(ModalHost& player, InputScript* script, std::function<long long()> frame)
      : player_(player), script_(script), frame_(std::move(frame)) {}

  bool pump_modal(PromptOverlay& overlay) override;
  // Applies the script's next answer stamped at or before `frame` to an open overlay (the
  // asynchronous one, once before each frame). True when it closed the overlay.
  bool answer_from_script(PromptOverlay& overlay, long long frame);

 private:
  ModalHost& player_;
  InputScript* script_;
  std::function<long long()> frame_;
};

}  // namespace qv
