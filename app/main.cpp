// quarvex: the game. See --help, and the README for the automation flags.
#include <cstdio>
#include <exception>
#include <vector>

#include "app/data_dir.h"
#include "app/run.h"
#include "engine/log.h"

int main(int argc, char** argv) {
  qv::CliOptions options;
  std::optional<qv::InputScript> script;
  try {
    options = qv::parse_cli(argc, argv);
    if (options.help) {
      std::fputs(qv::cli_usage(), stdout);
      return 0;
    }
    if (!options.input.empty()) script = qv::InputScript::load(options.input);
    // Headless without --frames, the script and the shots set how long the run goes on.
    if (script && (options.headless || options.frames >= 0)) {
      std::vector<long long> shot_frames;
      for (const qv::Shot& shot : options.shots) shot_frames.push_back(shot.frame);
      script->check_reachable(options.frames, shot_frames);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarvex: %s\n%s", e.what(), qv::cli_usage());
    return 2;
  }
  const qv::DataDirSearch data = qv::find_data_dir(options.data_dir, qv::running_program_dir());
  if (data.found.empty()) {
    std::fprintf(stderr, "quarvex: %s\n", qv::data_dir_failure(data).c_str());
    return 2;
  }
  options.data_dir = data.found.string();
  qv::log_info("data", "data folder " + options.data_dir);
  try {
    return options.headless ? qv::run_headless(options, std::move(script))
                            : qv::run_windowed(options, std::move(script));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarvex: %s\n", e.what());
    return 1;
  }
}
