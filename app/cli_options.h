// The command line of `quarvex`: the player's flags and the automation flags.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct FightRequest {
  int p1 = 1, pc = 1;     // fighter numbers 1..44
  std::string room;       // e.g. rm_map_2
  int difficulty = 0;     // 1..3, 0: keep the stored setting
  bool practice = false;  // DIFFICULTY "practice": the computer's fighter only stands and falls
};

struct Shot {
  long long frame = 0;
  std::string path;
};

struct CliOptions {
  std::string lang;      // es, en, pt; empty: from the environment
  std::string save_dir;  // empty: the user's data folder
  std::string data_dir;  // the game's tables; empty: beside the program, else the build tree's
  bool fullscreen = false;
  std::optional<unsigned long long> seed;
  bool mute = false;
  int display_w = 1280, display_h = 720;
  bool headless = false;
  long long frames = -1;  // -1: run until quit
  std::string input;      // script path
  std::vector<Shot> shots;
  std::string dump;  // JSON path
  std::optional<FightRequest> fight;
  bool help = false;
};

// Parses argv. Throws std::invalid_argument with a message naming the bad flag.
CliOptions parse_cli(int argc, const char* const* argv);
const char* cli_usage();

}  // namespace qv
