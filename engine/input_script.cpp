/*
 * Turns the text of an input script into events sorted by frame and plays them into an InputState.
 * load() reads the bytes and hands them to parse(), which stops at the first bad line with an
 * exception. Playback walks the one sorted list with two separate cursors: feed() moves next_ over
 * it for keys and touches, take_answer() moves next_answer_ for answers. Neither cursor goes back,
 * so both methods expect frame numbers that do not fall. check_reachable() changes nothing and can
 * refuse a script before it is played.
 */
#include "engine/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace qv {
namespace {

constexpr int kMaxTouchId = 1000000;
constexpr std::size_t kEchoLimit = 120;  // characters of a bad line shown in its error

// Length of the UTF-8 sequence at the front of `s` if it is a valid printable character
// (U+00A0 and above; the C1 controls U+0080..U+009F are not), else 0.
std::size_t printable_utf8(std::string_view s) {
  auto cont = [&](std::size_t i) {
    return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
  };
  const auto b0 = static_cast<unsigned char>(s[0]);
  // Lead bytes 0x80..0xC1 give length 0: they are continuation bytes or could only start overlong
  // forms. 0xF5 and above come out as 3 here, so the next line refuses them by value.
  std::size_t len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
  if (b0 >= 0xF5 || len == 0) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if (!cont(i)) return 0;
  }
  // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
  // and 4. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9, which is printable, so 2 is returned.
  std::uint32_t cp = b0 & (0x7F >> len);
  for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return cp >= 0xA0 ? len : 0;
}

// A line fit to echo on a terminal: at most `limit` characters, every control byte and every
// byte that is not part of a printable UTF-8 character written as \xNN.
std::string printable_excerpt(std::string_view line, std::size_t limit) {
  std::string out;
  // An escaped byte counts once towards `limit` though it prints as four characters. A byte that
  // starts no printable sequence is escaped alone, and decoding tries again at the next one.
  std::size_t shown = 0, i = 0;
  for (; i < line.size() && shown < limit; ++shown) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += line[i++];
    } else if (std::size_t n = b >= 0x80 ? printable_utf8(line.substr(i)) : 0; n > 0) {
      out.append(line.substr(i, n));
      i += n;
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
      ++i;
    }
  }
  if (i < line.size()) out += "...";
  return out;
}

// The words are views into `line`, not copies; parse() relies on this when it finds the answer
// text from the address of the verb.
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
  // The whole word must be used up, so "12px" is no number. A value too large for T sets ec and is
  // refused as well.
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
  auto fail = [&](const std::string& why) { throw std::runtime_error(path + ": " + why); };
  // Not only regular files: a script may come down a pipe. The read stops at the bound, so a
  // device that never ends (/dev/zero) is refused rather than read into memory.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(std::string("cannot open the input script: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fail("is a folder, not an input script");
  }
  std::string text;
  char buf[1 << 16];
  // The bound is tested before each read, so text passes kMaxBytes by at most one buffer. A file
  // of exactly kMaxBytes goes round once more, reads 0 and is parsed.
  while (text.size() <= kMaxBytes) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved first, because close() may change errno.
      int err = n < 0 ? errno : 0;
      ::close(fd);
      if (err != 0) fail(std::string("cannot read the input script: ") + std::strerror(err));
      return parse(text, path);
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  fail("larger than " + std::to_string(kMaxBytes >> 20) + " MiB: no input script is that long");
  return {};  // not reached
}

InputScript InputScript::parse(std::string_view text, std::string_view origin) {
  InputScript script;
  script.origin_ = std::string(origin);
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
    // Cuts at the first '#' anywhere, in an answer's text too. Errors still echo raw, comment
    // included.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(std::string(origin) + ":" + std::to_string(line_no) + ": " + why +
                               ": '" + printable_excerpt(raw, kEchoLimit) + "'");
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
      // `at` is the offset just after the six letters of the verb. One separator goes and further
      // ones stay: "answer  x" with two spaces gives " x". Nothing but spaces leaves e.answer
      // empty, the same as the verb alone.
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
    // Ends one below the lowest scripted touch id, or at -1 when all ids are 0 or more. With -5 as
    // the lowest id it becomes -6, and the tap at index 2 then uses -8.
    if (touch && e.touch <= script.first_tap_id_) script.first_tap_id_ = e.touch - 1;
    if (e.kind == ScriptEvent::Quit) script.first_quit_ = std::min(script.first_quit_, e.frame);
  }
  // Stable, so events of the same frame keep their file order; a key's down and up in one frame
  // could otherwise swap and leave it held.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

void InputScript::feed(long long frame, InputState& input) {
  // Taps from the previous call lift before new events are queued. For a tap to last one frame,
  // feed() has to be called every frame with a sample() in between.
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
      // Passed over here; take_answer() and quit_at() serve them.
      case ScriptEvent::Answer:
      case ScriptEvent::Quit:
        break;
    }
  }
}

std::optional<ScriptEvent> InputScript::take_answer(long long frame) {
  for (; next_answer_ < events_.size() && events_[next_answer_].frame <= frame; ++next_answer_) {
    // The loop's own increment does not run on return, so the index moves here; without that the
    // same answer would be taken again. An event whose answer is empty still counts as taken,
    // while nullopt means none is due.
    if (events_[next_answer_].kind == ScriptEvent::Answer) return events_[next_answer_++];
  }
  return std::nullopt;
}

void InputScript::check_reachable(long long frames,
                                  const std::vector<long long>& shot_frames) const {
  auto fail = [&](const ScriptEvent& e, const std::string& why) {
    throw std::runtime_error(origin_ + ":" + std::to_string(e.line) + ": frame " +
                             std::to_string(e.frame) + " " + why);
  };
  if (frames >= 0) {
    for (const ScriptEvent& e : events_) {
      // An event stamped exactly `frames` passes.
      if (e.frame > frames) fail(e, "is past --frames " + std::to_string(frames));
    }
    return;
  }
  std::vector<long long> shots(shot_frames);
  std::sort(shots.begin(), shots.end());
  long long before = 0;  // the latest frame named so far: start-up, a shot or an event
  auto shot = shots.begin();
  for (const ScriptEvent& e : events_) {  // sorted by frame
    // Shots at or before the event shorten its gap: an event at 60000 is refused after frame 0,
    // but a shot at 30000 leaves a gap of 30000 and it passes. max() keeps `before` at 0 for a
    // negative shot.
    for (; shot != shots.end() && *shot <= e.frame; ++shot) before = std::max(before, *shot);
    if (e.frame - before > kMaxFrameGap) {
      fail(e, "comes more than " + std::to_string(kMaxFrameGap) +
                  " frames (10 minutes) after the frame before it; give --frames to run that long");
    }
    before = e.frame;
  }
}

}  // namespace qv
