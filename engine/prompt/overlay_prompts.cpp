/*
 * Shows prompts on two overlays, one for blocking calls and one for asynchronous requests, so a
 * blocking prompt can open without disturbing an asynchronous one. Blocking calls pump the host
 * until their overlay closes, then read the answer from it. Asynchronous requests pass through a
 * first-in, first-out queue, and advance() hands over a closed overlay's answer before the next
 * request opens.
 */
#include "engine/prompt/overlay_prompts.h"

namespace qv {

void OverlayPrompts::run_modal() {
  while (modal_.is_open()) {
    // Cancelling closes the overlay, which ends the loop.
    if (!host_.pump_modal(modal_)) modal_.cancel();
  }
}

void OverlayPrompts::show_message(std::string_view text) {
  modal_.open(PromptOverlay::Kind::Message, std::string(text));
  run_modal();
}

double OverlayPrompts::get_number(std::string_view caption, double def) {
  modal_.open(PromptOverlay::Kind::Number, std::string(caption), format_prompt_number(def));
  run_modal();
  if (!modal_.confirmed()) return def;
  return parse_prompt_number(modal_.text()).value_or(def);
}

std::string OverlayPrompts::get_text(std::string_view caption, std::string_view def) {
  modal_.open(PromptOverlay::Kind::Text, std::string(caption), std::string(def));
  run_modal();
  return modal_.confirmed() ? modal_.text() : std::string(def);
}

std::string OverlayPrompts::get_masked_text(std::string_view caption) {
  modal_.open(PromptOverlay::Kind::Text, std::string(caption), {}, true);
  run_modal();
  std::string typed = modal_.confirmed() ? modal_.text() : std::string();
  // The overlay keeps no copy once answered.
  modal_.set_text({});
  return typed;
}

PromptOverlay* OverlayPrompts::active() {
  if (modal_.is_open()) return &modal_;
  if (async_.is_open()) return &async_;
  return nullptr;
}

void OverlayPrompts::open_async(int request, std::string_view caption, std::string_view def) {
  waiting_.push_back(Request{request, std::string(caption), std::string(def)});
  if (async_request_ == 0) start_next_async();
}

void OverlayPrompts::start_next_async() {
  if (waiting_.empty()) return;
  Request r = std::move(waiting_.front());
  waiting_.pop_front();
  async_request_ = r.id;
  // Kept apart because typing edits the overlay's text, and a cancelled request must still answer
  // with its default.
  async_default_ = r.def;
  async_.open(PromptOverlay::Kind::Text, std::move(r.caption), std::move(r.def));
}

void OverlayPrompts::advance() {
  while (async_request_ != 0 && !async_.is_open()) {
    bool ok = async_.confirmed();
    // The id stays set during this call, so a request opened from inside it only queues and cannot
    // take over the overlay.
    finish_async(async_request_, ok, ok ? async_.text() : async_default_);
    async_request_ = 0;
    start_next_async();
  }
}

}  // namespace qv
