// Prompts for the window: drawn by the game as overlays, typed into through a ModalHost.
#pragma once

#include <deque>
#include <string>

#include "engine/prompt/modal_host.h"
#include "engine/prompt/prompt_overlay.h"
#include "engine/prompt/prompts.h"

namespace qv {

// Blocking prompts loop on host.pump_modal() until answered. The asynchronous prompt stays open
// while frames run: each frame the window gives its input to active() instead of the game and
// draws active() over the frame; the answer is delivered in the next async phase. Asynchronous
// prompts opened while one is open wait their turn.
class OverlayPrompts : public Prompts {
 public:
  explicit OverlayPrompts(ModalHost& host) : host_(host) {}

  void show_message(std::string_view text) override;
  double get_number(std::string_view caption, double def) override;
  std::string get_text(std::string_view caption, std::string_view def) override;
  std::string get_masked_text(std::string_view caption) override;

  // The open overlay that takes input and is drawn on top: the blocking one, else the
  // asynchronous one; nullptr when none is open.
  PromptOverlay* active();

 protected:
  void open_async(int request, std::string_view caption, std::string_view def) override;
  void advance() override;

 private:
  struct Request {
    int id;
    std::string caption, def;
  };
  // Runs a blocking overlay to its end.
  void run_modal();
  void start_next_async();

  ModalHost& host_;
  PromptOverlay modal_, async_;
  int async_request_ = 0;  // the request shown in async_, 0 when none
  std::string async_default_;
  std::deque<Request> waiting_;
};

}  // namespace qv
