// Prompts: blocking message box, number and text prompts, and an asynchronous text prompt.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async_event.h"

namespace qv {

// The game calls these from its events. Blocking calls return once the player has answered;
// the game's frame waits meanwhile. An asynchronous prompt returns at once; its answer comes
// later as an AsyncEvent of kind Dialog in the frame's async phase (poll()).
class Prompts : public AsyncSource {
 public:
  // Shows `text` until the player closes the box.
  virtual void show_message(std::string_view text) = 0;
  // The typed number, or `def` when the prompt is cancelled or the text is no number.
  virtual double get_number(std::string_view caption, double def) = 0;
  // The typed text, or `def` when the prompt is cancelled.
  virtual std::string get_text(std::string_view caption, std::string_view def) = 0;
  // A text prompt for an access code: what is typed is shown masked, and the answer is never
  // logged or recorded. An empty text when cancelled.
  virtual std::string get_masked_text(std::string_view caption) = 0;

  // Opens a text prompt and returns its request id (1, 2, ...; never reused). Its answer comes
  // as an event with `request`, `status` (true = confirmed) and `result` (the typed text; `def`
  // when cancelled).
  int get_text_async(std::string_view caption, std::string_view def);

  // Delivers every answer that arrived since the last poll to the world.
  void poll(World& world) override;
  // The same without a world: the next answer, if any (advances the prompts first).
  std::optional<AsyncEvent> next_result();

 protected:
  // Opens the asynchronous prompt `request`; the implementation later calls finish_async.
  virtual void open_async(int request, std::string_view caption, std::string_view def) = 0;
  // Called once per poll so that an implementation can settle its open prompts.
  virtual void advance() {}
  void finish_async(int request, bool confirmed, std::string text);

 private:
  int next_request_ = 1;
  std::deque<AsyncEvent> results_;
};

// A typed answer read as a number: surrounding spaces allowed, nothing else; nullopt otherwise.
std::optional<double> parse_prompt_number(std::string_view text);
// A number as a prompt shows it: whole numbers without decimals ("8636"), others shortest.
std::string format_prompt_number(double value);

}  // namespace qv
