/*
 * Runs ahead of each frame to launch the pending fight and feed the script, and looks up the shots
 * due at a frame.
 */
#include "app/frame_driver.h"

#include "app/fight_launch.h"
#include "core/game.h"

namespace qv {

// The options are held by reference and must outlive the driver.
FrameDriver::FrameDriver(const CliOptions& options, std::optional<InputScript> script)
    : options_(options), script_(std::move(script)), fight_pending_(options.fight.has_value()) {}

FrameDriver::Next FrameDriver::before_frame(Game& game) {
  if (fight_pending_ && start_up_done(game)) {
    fight_pending_ = false;
    if (!launch_fight(game, *options_.fight)) return Next::FightFailed;
  }
  long long next = game.world.frame() + 1;
  if (script_) {
    // Tested before feeding, so events stamped with the quit frame are not fed.
    if (script_->quit_at(next)) return Next::Quit;
    script_->feed(next, game.world.input());
  }
  return Next::Run;
}

std::vector<std::string> FrameDriver::shots_at(long long frame) const {
  std::vector<std::string> paths;
  for (const Shot& shot : options_.shots) {
    if (shot.frame == frame) paths.push_back(shot.path);
  }
  return paths;
}

}  // namespace qv
