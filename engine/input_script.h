// The --input script: frame-stamped key and touch events, prompt answers and quit.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"

namespace qv {

struct ScriptEvent {
  enum Kind { KeyDown, KeyUp, Tap, TouchDown, TouchMove, TouchUp, Answer, Quit };
  long long frame = 0;
  Kind kind = KeyDown;
  int code = 0;                       // key code
  int touch = 0;                      // touch id
  double x = 0, y = 0;                // display px
  std::optional<std::string> answer;  // empty optional: "answer" alone closes a message box
  int line = 0;
};

class InputScript {
 public:
  // Parses the script; throws std::runtime_error naming the file and line of a bad line, and
  // echoing it cut to 120 characters with control bytes escaped.
  static InputScript parse(std::string_view text, std::string_view origin);
  // The longest wait between one named frame and the next when the script and the shots alone
  // set the run's length: 10 minutes of play. A longer one is taken for a typo.
  static constexpr long long kMaxFrameGap = 36000;
  // Throws std::runtime_error naming the line of an event the run cannot reach: past `frames`
  // (the --frames count), or with no --frames (-1) more than kMaxFrameGap frames after the
  // frame before it, counting the shots' frames and frame 0.
  void check_reachable(long long frames, const std::vector<long long>& shot_frames) const;
  // Reads and parses the file at `path` (a pipe too); throws std::runtime_error naming the path
  // when it cannot be read, is a folder or holds more than kMaxBytes.
  static InputScript load(const std::string& path);
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

  // Feeds every key and touch event stamped at or before `frame` that has not been fed.
  // A tap presses in its frame and releases in the next.
  void feed(long long frame, InputState& input);
  // Takes the next answer stamped at or before `frame`, if any.
  std::optional<ScriptEvent> take_answer(long long frame);
  // True from the earliest quit's frame on: the frame a quit names does not run.
  bool quit_at(long long frame) const { return frame >= first_quit_; }
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::string origin_;
  std::vector<ScriptEvent> events_;  // sorted by frame, stable
  long long first_quit_ = std::numeric_limits<long long>::max();
  std::size_t next_ = 0;
  std::size_t next_answer_ = 0;
  std::vector<ScriptEvent> pending_releases_;
  int first_tap_id_ = -1;  // taps count down from below every scripted touch id
};

// Key code for a script key name (left right up down a c e o q s w x z), or -1.
int script_key_code(std::string_view name);

}  // namespace qv
