/*
 * Offers each overlay to the script first; pump_modal passes it on to the player's host only when
 * the script did not close it.
 */
#include "engine/prompt/script_first_host.h"

#include "engine/input.h"
#include "engine/log.h"

namespace qv {

bool ScriptFirstHost::answer_from_script(PromptOverlay& overlay, long long frame) {
  // Checked before take_answer, so a closed overlay takes no answer from the script.
  if (!script_ || !overlay.is_open()) return false;
  auto answer = script_->take_answer(frame);
  if (!answer) return false;
  std::string line = "'" + overlay.caption() + "'";
  if (overlay.kind() == PromptOverlay::Kind::Message) {
    overlay.key(key::kEnter);
    line += " closed by the script";
  } else if (answer->answer) {
    // set_text filters the answer, so the log line below shows what the overlay kept, not the raw
    // script text.
    overlay.set_text(*answer->answer);
    overlay.key(key::kEnter);
    line += overlay.masked() ? std::string(" answered by the script (hidden)")
                             : " answered '" + overlay.text() + "' by the script";
  } else {
    overlay.cancel();
    line += " cancelled by the script";
  }
  log_info("prompt", line);
  return true;
}

bool ScriptFirstHost::pump_modal(PromptOverlay& overlay) {
  if (answer_from_script(overlay, frame_ ? frame_() : 0)) return true;
  return player_.pump_modal(overlay);
}

}  // namespace qv
