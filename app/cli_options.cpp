/*
 * Turns argv into a CliOptions, then tests whether the frames it names can be reached. parse_cli
 * walks the words once, left to right; a flag that takes a value pulls it through a lambda that
 * also moves the loop index. Values are checked as they are read, and a refusal is thrown as
 * std::invalid_argument. check_reachable needs the finished options and the loaded script, since
 * --frames may come after the --shot it limits.
 */
#include "app/cli_options.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

namespace qv {
namespace {

// from_chars stops at the first character that does not fit, so the end pointer is compared too:
// "12x" parses as 12 and is still refused. Empty text, a leading space or plus sign, and a value
// outside T's range are refused as well.
template <typename T>
T number(std::string_view flag, std::string_view s) {
  T v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) {
    throw std::invalid_argument(std::string(flag) + ": not a number: '" + std::string(s) + "'");
  }
  return v;
}

// Empty pieces are kept, so n separators give n + 1 pieces: "1::a" gives "1", "" and "a". The
// pieces are views into the caller's characters and must not outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    auto at = s.find(sep, start);
    out.push_back(
        s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

}  // namespace

const char* cli_usage() {
  return "usage: quarvex [--lang es|en|pt] [--save-dir DIR] [--fullscreen] [--seed N] [--mute]\n"
         "               [--display WxH] [--headless] [--frames N] [--input FILE]\n"
         "               [--shot FRAME:PATH.png]... [--dump PATH.json]\n"
         "               [--fight P1:PC:ROOM[:DIFFICULTY]] [--data-dir DIR]\n";
}

CliOptions parse_cli(int argc, const char* const* argv) {
  CliOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    // Moving i here makes the loop's own ++i step past the value. The next word is taken whatever
    // it looks like: in "--lang --mute" the language becomes "--mute" and is refused.
    auto arg = [&]() -> std::string_view {
      if (i + 1 >= argc) throw std::invalid_argument(std::string(flag) + " needs a value");
      return argv[++i];
    };
    // An empty name would quietly mean none (the default save folder, no script, no dump):
    // more likely an unset shell variable than a wish.
    auto name_arg = [&]() -> std::string_view {
      std::string_view v = arg();
      if (v.empty()) throw std::invalid_argument(std::string(flag) + ": the name is empty");
      return v;
    };
    if (flag == "--lang") {
      o.lang = arg();
      if (o.lang != "es" && o.lang != "en" && o.lang != "pt") {
        throw std::invalid_argument("--lang: expected es, en or pt");
      }
    } else if (flag == "--save-dir") {
      o.save_dir = name_arg();
    } else if (flag == "--data-dir") {
      o.data_dir = name_arg();
    } else if (flag == "--fullscreen") {
      o.fullscreen = true;
    } else if (flag == "--seed") {
      o.seed = number<unsigned long long>(flag, arg());
    } else if (flag == "--mute") {
      o.mute = true;
    } else if (flag == "--display") {
      std::string_view v = arg();
      auto parts = split(v, 'x');
      auto bad = [&](const std::string& why) {
        return std::invalid_argument("--display " + std::string(v) + ": " + why);
      };
      if (parts.size() != 2) throw bad("expected WxH");
      o.display_w = number<int>(flag, parts[0]);
      o.display_h = number<int>(flag, parts[1]);
      if (o.display_w < 1 || o.display_h < 1) throw bad("too small");
      // Shots and the window are pictures of this size: a bound keeps them within memory.
      if (o.display_w > kMaxDisplaySide || o.display_h > kMaxDisplaySide)
        throw bad("at most " + std::to_string(kMaxDisplaySide) + "x" +
                  std::to_string(kMaxDisplaySide));
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--frames") {
      o.frames = number<long long>(flag, arg());
      // A typed -1 is refused because a negative count stands for a run without a limit.
      if (o.frames < 0) throw std::invalid_argument("--frames: must not be negative");
    } else if (flag == "--input") {
      o.input = name_arg();
    } else if (flag == "--shot") {
      std::string_view v = arg();
      // Only the first colon separates, so the path may hold more: "30:a:b.png" is frame 30 and
      // path "a:b.png".
      auto colon = v.find(':');
      if (colon == std::string_view::npos)
        throw std::invalid_argument("--shot: expected FRAME:PATH.png");
      Shot shot{number<long long>(flag, v.substr(0, colon)), std::string(v.substr(colon + 1))};
      // Frame 0 is start-up, which draws nothing.
      if (shot.frame < 1) throw std::invalid_argument("--shot: frames count from 1");
      if (shot.path.empty()) throw std::invalid_argument("--shot: expected FRAME:PATH.png");
      o.shots.push_back(std::move(shot));
    } else if (flag == "--dump") {
      o.dump = name_arg();
    } else if (flag == "--fight") {
      auto parts = split(arg(), ':');
      if (parts.size() < 3 || parts.size() > 4) {
        throw std::invalid_argument("--fight: expected P1:PC:ROOM[:DIFFICULTY]");
      }
      FightRequest f;
      f.p1 = number<int>(flag, parts[0]);
      f.pc = number<int>(flag, parts[1]);
      f.room = std::string(parts[2]);
      // The word practice takes the number's place and leaves difficulty at 0. A typed 0 is
      // refused below, so 0 afterwards means that no number was given.
      f.practice = parts.size() == 4 && parts[3] == "practice";
      if (parts.size() == 4 && !f.practice) f.difficulty = number<int>(flag, parts[3]);
      if (f.p1 < 1 || f.p1 > 44 || f.pc < 1 || f.pc > 44) {
        throw std::invalid_argument("--fight: fighter numbers run from 1 to 44");
      }
      if (parts.size() == 4 && !f.practice && (f.difficulty < 1 || f.difficulty > 3)) {
        throw std::invalid_argument("--fight: difficulty is 1, 2, 3 or practice");
      }
      o.fight = f;
    } else if (flag == "--help" || flag == "-h") {
      // Parsing goes on, so a bad flag after --help still throws.
      o.help = true;
    } else {
      throw std::invalid_argument("unknown flag " + std::string(flag));
    }
  }
  return o;
}

void check_reachable(const CliOptions& o, const InputScript* script) {
  if (o.frames < 0 && !o.headless) return;  // a player's run lasts until the player quits
  std::vector<long long> named;             // every frame the script and the shots name
  for (const Shot& shot : o.shots) named.push_back(shot.frame);
  // The script is given the shots' frames alone; its own events join the list afterwards, for the
  // check of the shots below.
  if (script) script->check_reachable(o.frames, named);
  if (script) {
    for (const ScriptEvent& e : script->events()) named.push_back(e.frame);
  }
  std::sort(named.begin(), named.end());
  for (const Shot& shot : o.shots) {
    auto fail = [&](const std::string& why) {
      throw std::runtime_error("--shot " + std::to_string(shot.frame) + ":" + shot.path +
                               ": frame " + std::to_string(shot.frame) + " " + why);
    };
    if (o.frames >= 0) {
      if (shot.frame > o.frames) fail("is past --frames " + std::to_string(o.frames));
      continue;
    }
    // The shot's own frame is in the list, so lower_bound lands on its first copy and the entry
    // before that is strictly smaller. With 20, 50, 50 and a shot at 50, before is 20; with
    // nothing smaller it is 0, start-up's frame.
    auto at = std::lower_bound(named.begin(), named.end(), shot.frame);
    long long before = at == named.begin() ? 0 : *std::prev(at);
    if (shot.frame - before > InputScript::kMaxFrameGap) {
      fail("comes more than " + std::to_string(InputScript::kMaxFrameGap) +
           " frames (10 minutes) after the frame before it; give --frames to run that long");
    }
  }
}

}  // namespace qv
