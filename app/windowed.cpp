// Windowed runs: stand-in until the SDL window lands; runs headless with a note.
#include "app/run.h"
#include "engine/log.h"

namespace qv {

int run_windowed(const CliOptions& options, std::optional<InputScript> script) {
  log_warn("app", "the window is not built yet; running headless");
  CliOptions o = options;
  o.headless = true;
  if (o.frames < 0) o.frames = 600;
  return run_headless(o, std::move(script));
}

}  // namespace qv
