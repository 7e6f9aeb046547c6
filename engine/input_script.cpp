#include "engine/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace qv {
namespace {

constexpr int kMaxTouchId = 1000000;

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

template <typename T>
bool parse_num(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(out)) return false;  // "nan" and "inf" are no display position
  }
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

int script_key_code(std::string_view name) {
  static const std::pair<std::string_view, int> kKeys[] = {
      {"left", key::kLeft}, {"right", key::kRight}, {"up", key::kUp}, {"down", key::kDown},
      {"a", key::kA},       {"c", key::kC},         {"e", key::kE},   {"o", key::kO},
      {"q", key::kQ},       {"s", key::kS},         {"w", key::kW},   {"x", key::kX},
      {"z", key::kZ}};
  for (auto [n, c] : kKeys) {
    if (n == name) return c;
  }
  return -1;
}

InputScript InputScript::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the input script");
  std::stringstream buf;
  buf << in.rdbuf();
  return parse(buf.str(), path);
}

InputScript InputScript::parse(std::string_view text, std::string_view origin) {
  InputScript script;
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    if (raw.ends_with('\r')) raw.remove_suffix(1);  // a script saved with CRLF line ends
    pos = end + 1;
    ++line_no;
    std::string_view line = raw;
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(std::string(origin) + ":" + std::to_string(line_no) + ": " + why +
                               ": '" + std::string(raw) + "'");
    };
    ScriptEvent e;
    e.line = line_no;
    if (!parse_num(w[0], e.frame) || e.frame < 0) fail("expected a frame number");
    if (w.size() < 2) fail("expected an event after the frame");
    std::string_view verb = w[1];
    if (verb == "key") {
      if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) fail("expected 'key down|up NAME'");
      e.kind = w[2] == "down" ? ScriptEvent::KeyDown : ScriptEvent::KeyUp;
      e.code = script_key_code(w[3]);
      if (e.code < 0) fail("unknown key name");
    } else if (verb == "tap") {
      if (w.size() != 4 || !parse_num(w[2], e.x) || !parse_num(w[3], e.y))
        fail("expected 'tap X Y'");
      e.kind = ScriptEvent::Tap;
    } else if (verb == "touch") {
      if (w.size() < 4 || !parse_num(w[3], e.touch)) fail("expected 'touch down|move|up ID ...'");
      // Bounded, so that the taps' own ids below them stay in range.
      if (e.touch < -kMaxTouchId || e.touch > kMaxTouchId) fail("touch id out of range");
      if (w[2] == "down" || w[2] == "move") {
        if (w.size() != 6 || !parse_num(w[4], e.x) || !parse_num(w[5], e.y)) fail("expected X Y");
        e.kind = w[2] == "down" ? ScriptEvent::TouchDown : ScriptEvent::TouchMove;
      } else if (w[2] == "up") {
        if (w.size() != 4) fail("expected 'touch up ID'");
        e.kind = ScriptEvent::TouchUp;
      } else {
        fail("expected 'touch down|move|up'");
      }
    } else if (verb == "answer") {
      e.kind = ScriptEvent::Answer;
      // The answer is the rest of the line as written, after one separating space.
      auto at = static_cast<std::size_t>(w[1].data() - line.data()) + 6;
      std::string_view rest = at < line.size() ? line.substr(at) : std::string_view();
      if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
      if (!rest.empty()) e.answer = std::string(rest);
    } else if (verb == "quit") {
      if (w.size() != 2) fail("expected 'quit' alone");
      e.kind = ScriptEvent::Quit;
    } else {
      fail("unknown event");
    }
    script.events_.push_back(std::move(e));
  }
  for (const ScriptEvent& e : script.events_) {
    bool touch = e.kind == ScriptEvent::TouchDown || e.kind == ScriptEvent::TouchMove ||
                 e.kind == ScriptEvent::TouchUp;
    if (touch && e.touch <= script.first_tap_id_) script.first_tap_id_ = e.touch - 1;
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

void InputScript::feed(long long frame, InputState& input) {
  for (const ScriptEvent& r : pending_releases_) input.touch_up(r.touch);
  pending_releases_.clear();
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.kind) {
      case ScriptEvent::KeyDown:
        input.key_event(e.code, true);
        break;
      case ScriptEvent::KeyUp:
        input.key_event(e.code, false);
        break;
      case ScriptEvent::Tap: {
        // Taps use their own finger ids so they never collide with scripted touches.
        ScriptEvent release = e;
        release.touch = first_tap_id_ - static_cast<int>(next_);
        input.touch_down(release.touch, e.x, e.y);
        pending_releases_.push_back(release);
        break;
      }
      case ScriptEvent::TouchDown:
        input.touch_down(e.touch, e.x, e.y);
        break;
      case ScriptEvent::TouchMove:
        input.touch_move(e.touch, e.x, e.y);
        break;
      case ScriptEvent::TouchUp:
        input.touch_up(e.touch);
        break;
      case ScriptEvent::Answer:
      case ScriptEvent::Quit:
        break;
    }
  }
}

std::optional<ScriptEvent> InputScript::take_answer(long long frame) {
  for (; next_answer_ < events_.size() && events_[next_answer_].frame <= frame; ++next_answer_) {
    if (events_[next_answer_].kind == ScriptEvent::Answer) return events_[next_answer_++];
  }
  return std::nullopt;
}

bool InputScript::quit_at(long long frame) const {
  return std::any_of(events_.begin(), events_.end(), [&](const ScriptEvent& e) {
    return e.kind == ScriptEvent::Quit && e.frame <= frame;
  });
}

}  // namespace qv
