// What every run does around each frame: the --fight launch, the --input script, the shots.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "core/game_behaviour.h"
#include "engine/input_script.h"

namespace qv {

class FrameDriver {
 public:
  FrameDriver(const CliOptions& options, std::optional<InputScript> script);

  enum class Next { Run, Quit, FightFailed };
  // Before the next frame: launches a pending --fight once start-up is done, and feeds the
  // script's events of that frame. Quit when the script quits at it.
  Next before_frame(Game& game);
  // The --shot paths of frame `frame` (frames count from 1, as World::frame()).
  std::vector<std::string> shots_at(long long frame) const;
  // The --input script, for the prompts' answers (their own cursor: keys are not fed twice);
  // nullptr without one.
  InputScript* script() { return script_ ? &*script_ : nullptr; }

 private:
  const CliOptions& options_;
  std::optional<InputScript> script_;
  bool fight_pending_;
};

}  // namespace qv
