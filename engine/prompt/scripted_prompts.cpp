/*
 * Answers prompts without a window. Each prompt method builds a PromptRecord, asks take() for a
 * script answer that is due, logs the outcome and stores the record. Blocking prompts settle
 * within the call, falling back to their default. Asynchronous ones wait in open_ until advance()
 * finds an answer and passes it to finish_async, which queues the event for the next poll.
 */
#include "engine/prompt/scripted_prompts.h"

#include "engine/log.h"

namespace qv {
namespace {

constexpr std::string_view kTag = "prompt";

const char* kind_name(PromptRecord::Kind k) {
  switch (k) {
    case PromptRecord::Message:
      return "message box";
    case PromptRecord::Number:
      return "number prompt";
    case PromptRecord::Text:
      return "text prompt";
    case PromptRecord::TextAsync:
      return "text prompt (async)";
    case PromptRecord::Masked:
      return "masked text prompt";
  }
  return "prompt";
}

}  // namespace

ScriptedPrompts::ScriptedPrompts(InputScript* script, std::function<long long()> frame)
    : script_(script), frame_(std::move(frame)) {}

std::optional<ScriptEvent> ScriptedPrompts::take() {
  if (!script_) return std::nullopt;
  // Without a frame function the prompt counts as opened in frame 0.
  return script_->take_answer(frame_ ? frame_() : 0);
}

void ScriptedPrompts::log_answer(const PromptRecord& r, bool scripted) {
  std::string line = std::string(kind_name(r.kind)) + " '" + r.caption + "'";
  if (r.kind == PromptRecord::Message) {
    line += scripted ? " closed by the script" : " closed: no scripted answer";
  } else if (!scripted) {
    // Tested before the masked and cancelled cases, because r.confirmed is false here too and
    // would otherwise read as a cancel by the script.
    line += ": no scripted answer, using the default '" + r.answer + "'";
  } else if (r.kind == PromptRecord::Masked) {
    line += r.confirmed ? " answered by the script (hidden)" : " cancelled by the script";
  } else if (!r.confirmed) {
    line += " cancelled by the script, using the default '" + r.answer + "'";
  } else {
    line += " answered '" + r.answer + "' by the script";
  }
  log_info(kTag, line);
}

void ScriptedPrompts::show_message(std::string_view text) {
  PromptRecord r{PromptRecord::Message, std::string(text), "", true, "", frame_ ? frame_() : 0};
  // Any answer line closes the box; its text, if any, is not used.
  bool scripted = take().has_value();
  log_answer(r, scripted);
  records_.push_back(std::move(r));
}

double ScriptedPrompts::get_number(std::string_view caption, double def) {
  // The record starts unconfirmed with the default as its answer, so a cancelled, missing or
  // unreadable answer needs no further change.
  PromptRecord r{PromptRecord::Number,      std::string(caption), format_prompt_number(def), false,
                 format_prompt_number(def), frame_ ? frame_() : 0};
  auto answer = take();
  double value = def;
  if (answer && answer->answer) {
    if (auto n = parse_prompt_number(*answer->answer)) {
      value = *n;
      r.confirmed = true;
      // The record keeps the script's text while the game gets the parsed value: "+5" is recorded
      // as typed and returned as 5.
      r.answer = *answer->answer;
    } else {
      log_warn(kTag, "scripted answer '" + *answer->answer + "' to '" + r.caption +
                         "' is no number; using the default");
    }
  }
  log_answer(r, answer.has_value());
  records_.push_back(std::move(r));
  return value;
}

std::string ScriptedPrompts::get_text(std::string_view caption, std::string_view def) {
  PromptRecord r{PromptRecord::Text, std::string(caption), std::string(def), false,
                 std::string(def),   frame_ ? frame_() : 0};
  auto answer = take();
  if (answer && answer->answer) {
    r.confirmed = true;
    r.answer = *answer->answer;
  }
  log_answer(r, answer.has_value());
  // Copied rather than moved, since r.answer is still returned below.
  records_.push_back(r);
  return r.answer;
}

std::string ScriptedPrompts::get_masked_text(std::string_view caption) {
  PromptRecord r{PromptRecord::Masked, std::string(caption), "", false, "", frame_ ? frame_() : 0};
  auto answer = take();
  // The typed code stays in this local and never enters r.answer, so neither the log line nor
  // records_ holds it.
  std::string typed;
  if (answer && answer->answer) {
    r.confirmed = true;
    typed = *answer->answer;
  }
  log_answer(r, answer.has_value());
  records_.push_back(std::move(r));
  return typed;
}

void ScriptedPrompts::open_async(int request, std::string_view caption, std::string_view def) {
  records_.push_back(PromptRecord{PromptRecord::TextAsync, std::string(caption), std::string(def),
                                  false, std::string(def), frame_ ? frame_() : 0});
  // With no script no answer could ever arrive, so the prompt finishes here instead of waiting in
  // open_.
  if (!script_) {
    log_answer(records_.back(), false);
    finish_async(request, true, std::string(def));
    return;
  }
  // An index is stored because records_ may reallocate as later prompts are added, which would
  // leave a pointer dangling.
  open_.push_back(Open{request, records_.size() - 1});
  // An answer already due can settle the prompt within this call, though older open prompts take
  // theirs first.
  advance();
}

void ScriptedPrompts::advance() {
  // The oldest open prompt takes the next answer, as a player answers the box in front.
  while (!open_.empty()) {
    auto answer = take();
    if (!answer) return;
    // The reference stays valid through the loop body: finish_async only queues an event and does
    // not touch records_.
    PromptRecord& r = records_[open_.front().record];
    if (answer->answer) {
      r.confirmed = true;
      r.answer = *answer->answer;
    }
    log_answer(r, true);
    // After a cancel r.answer still holds the default, so the event carries that text with status
    // false.
    finish_async(open_.front().request, r.confirmed, r.answer);
    open_.erase(open_.begin());
  }
}

}  // namespace qv
