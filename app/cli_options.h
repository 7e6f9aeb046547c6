// The command line of `quarvex`: the player's flags and the automation flags.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input_script.h"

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

// The largest --display side, in pixels: room for a 4K display.
inline constexpr int kMaxDisplaySide = 4096;

// Parses argv. Throws std::invalid_argument with a message naming the bad flag.
CliOptions parse_cli(int argc, const char* const* argv);

// Refuses, with a std::runtime_error naming the script's line or the --shot, a frame the run
// can never reach: past --frames, or, when the script and the shots alone set the run's length
// (headless without --frames), more than InputScript::kMaxFrameGap frames after the frame named
// before it (start-up's frame 0, a shot or an event).
void check_reachable(const CliOptions& options, const InputScript* script);
const char* cli_usage();

}  // namespace qv
