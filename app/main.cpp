// quarvex: the game. See --help, and the README for the automation flags.
#include <cstdio>
#include <exception>

#include "app/data_dir.h"
#include "app/run.h"
#include "engine/log.h"

int main(int argc, char** argv) {
  qv::CliOptions options;
  std::optional<qv::InputScript> script;
  // A refusal is one line naming the argument, so that a script's log shows why at once.
  try {
    options = qv::parse_cli(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarvex: %s (quarvex --help lists the flags)\n", e.what());
    return 2;
  }
  if (options.help) {
    std::fputs(qv::cli_usage(), stdout);
    return 0;
  }
  try {
    if (!options.input.empty()) script = qv::InputScript::load(options.input);
    qv::check_reachable(options, script ? &*script : nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarvex: %s\n", e.what());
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
