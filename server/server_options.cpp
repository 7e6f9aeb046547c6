/*
 * Turns the argument list into settings, a save folder, a help flag and an error text, without
 * printing or exiting. Each pass of the loop splits one flag from its value and hands numbers to a
 * range check. The first error ends the loop, so the caller has to look at `error` before it uses
 * the settings, which may be half filled.
 */
#include "server/server_options.h"

#include <charconv>
#include <optional>

namespace qv {
namespace {

// Accepts the text only when the digits reach its end: "80x" stops at the x and is refused, and so
// are "+80", " 80" and a number too large for long.
std::optional<long> whole_number(const std::string& text) {
  long v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return v;
}

}  // namespace

const char* server_usage() {
  return "usage: quarvex-server [--port N] [--players N] [--arenas N] [--official 0|1]\n"
         "                      [--bind ADDR] [--save-dir DIR] [--per-address N]\n"
         "  --port      TCP port, 0..65535 (default 8303; 0 picks a free port)\n"
         "  --players   clients at once, 1..255 (default 50)\n"
         "  --arenas    arenas, 1..255 (default 12)\n"
         "  --official  1 offers the boss event (default 0)\n"
         "  --bind      address to listen on (default 0.0.0.0)\n"
         "  --save-dir  folder of quarvexgame.ini (default: the user's data folder)\n"
         "  --per-address  clients at once from one address, and new connections from it\n"
         "              (that many at once, then a quarter as many a second), 0..255\n"
         "              (default 16; 0: no limit)\n";
}

ServerCommandLine parse_server_command_line(std::span<const std::string> args) {
  ServerCommandLine out;
  auto fail = [&](std::string why) {
    if (out.error.empty()) out.error = std::move(why);
  };
  // On a bad value `into` keeps what it held, so the default stays beside the error.
  auto number = [&](const std::string& flag, const std::string& value, long min, long max,
                    int& into) {
    auto v = whole_number(value);
    if (!v || *v < min || *v > max) {
      fail(flag + " must be a whole number from " + std::to_string(min) + " to " +
           std::to_string(max) + ", not \"" + value + "\"");
      return;
    }
    into = static_cast<int>(*v);
  };
  for (std::size_t i = 0; i < args.size() && out.error.empty(); ++i) {
    std::string flag = args[i], value;
    bool inline_value = false;
    // "--port=80" becomes "--port" and "80". The cut is at the first '=', so a value may contain
    // more of them.
    if (auto eq = flag.find('='); eq != std::string::npos && flag.rfind("--", 0) == 0) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      inline_value = true;
    }
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after --help, so a bad option later in the line is still reported.
      out.help = true;
      continue;
    }
    bool known = flag == "--port" || flag == "--players" || flag == "--arenas" ||
                 flag == "--official" || flag == "--bind" || flag == "--save-dir" ||
                 flag == "--per-address";
    if (!known) {
      fail("unknown option \"" + args[i] + "\"");
      break;
    }
    // The flag is needed because "--bind=" has a value, an empty one, and must not swallow the
    // next argument.
    if (!inline_value) {
      if (i + 1 >= args.size()) {
        fail(flag + " needs a value");
        break;
      }
      // The next argument is taken whatever it looks like: "--port --help" fails as a bad number.
      value = args[++i];
    }
    ServerSettings& s = out.settings;
    if (flag == "--port") {
      number(flag, value, 0, 65535, s.port);
    } else if (flag == "--players") {
      number(flag, value, 1, 255, s.max_players);
    } else if (flag == "--arenas") {
      number(flag, value, 1, 255, s.arenas);
    } else if (flag == "--official") {
      int official = 0;
      number(flag, value, 0, 1, official);
      s.official = official == 1;
    } else if (flag == "--per-address") {
      number(flag, value, 0, 255, s.per_address);
    } else if (flag == "--bind") {
      if (value.empty()) fail("--bind needs an address");
      s.bind = value;
    } else {
      out.save_dir = value;
    }
  }
  return out;
}

}  // namespace qv
