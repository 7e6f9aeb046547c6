// Prompts for headless runs: answers come from the --input script, else the defaults.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input_script.h"
#include "engine/prompt/prompts.h"

namespace qv {

// One prompt as it was shown and answered, for tests and logs.
struct PromptRecord {
  enum Kind { Message, Number, Text, TextAsync, Masked };
  Kind kind = Message;
  std::string caption;  // the message text for a message box
  std::string def;      // the default as text ("" for a message box)
  bool confirmed = false;
  std::string answer;  // what the game got (the default when not confirmed); never kept: Masked
  long long frame = 0;
};

// A blocking prompt takes the script's next answer stamped at or before the current frame
// ("F answer TEXT"; "F answer" alone cancels it, or closes a message box); when there is none
// it gets its default, with a log line. An asynchronous prompt waits, frame by frame, for the
// next such answer; without a script it is answered at once with its default.
class ScriptedPrompts : public Prompts {
 public:
  // `script` may be null (no --input); `frame` gives the current frame number.
  ScriptedPrompts(InputScript* script, std::function<long long()> frame);

  void show_message(std::string_view text) override;
  double get_number(std::string_view caption, double def) override;
  std::string get_text(std::string_view caption, std::string_view def) override;
  std::string get_masked_text(std::string_view caption) override;

  const std::vector<PromptRecord>& records() const { return records_; }

 protected:
  void open_async(int request, std::string_view caption, std::string_view def) override;
  void advance() override;

 private:
  struct Open {
    int request;
    std::size_t record;  // index into records_
  };
  // The script's answer for a prompt opened now: nullopt when there is none.
  std::optional<ScriptEvent> take();
  void log_answer(const PromptRecord& r, bool scripted);

  InputScript* script_;
  std::function<long long()> frame_;
  std::vector<PromptRecord> records_;
  std::vector<Open> open_;
};

}  // namespace qv
