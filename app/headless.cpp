// Headless runs: no window and no audio device; frames run as fast as the CPU allows, except
// while connected to a game server or hosting one.
#include <algorithm>
#include <optional>

#include "app/content.h"
#include "app/fight_launch.h"
#include "app/frame_driver.h"
#include "app/run.h"
#include "art/painted_artwork.h"
#include "core/game.h"
#include "engine/dump.h"
#include "engine/log.h"
#include "engine/output_file.h"
#include "engine/prompt/scripted_prompts.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/shot.h"

namespace qv {

GameConfig game_config(const CliOptions& options) {
  GameConfig config;
  config.data_dir = options.data_dir;
  config.save_dir = options.save_dir;
  config.lang = options.lang;
  config.seed = options.seed;
  return config;
}

bool write_dump(Game& game, const std::string& path) {
  std::string json = dump_world_json(game.world, [&](JsonWriter& w) { game.g.write_json(w); });
  std::string error = write_output_file(path, json + '\n');
  if (!error.empty()) log_error("dump", "cannot write " + path + ": " + error);
  return error.empty();
}

int run_headless(const CliOptions& options, std::optional<InputScript> script) {
  RecordingRenderer renderer;
  RecordingAudio audio;
  Random random, cosmetic;
  if (options.seed) {
    random.seed(*options.seed);
    cosmetic.seed(*options.seed + 1);
  }
  Game game(game_config(options), WorldServices{&renderer, &audio, &random, &cosmetic});
  PaintedArtwork art(game.config.data_dir);  // paints the screenshots
  register_content(game);
  if (options.fight && !fight_room_ok(game, *options.fight)) return 2;
  game.world.set_display(options.display_w, options.display_h);
  // Without --frames a headless run goes on to the last frame that something asks for: the
  // last event of the script and the last screenshot (at least one frame).
  long long frames = options.frames;
  if (frames < 0) {
    frames = 1;
    if (script && !script->events().empty())
      frames = std::max(frames, script->events().back().frame);
    for (const Shot& shot : options.shots) frames = std::max(frames, shot.frame);
  }
  FrameDriver driver(options, std::move(script));
  // Prompts take the script's answers; a prompt opened in frame F takes those stamped up to F.
  ScriptedPrompts prompts(driver.script(),
                          [&game] { return static_cast<long long>(game.world.frame()); });
  game.set_prompts(&prompts);
  game.start();
  bool ok = true;
  std::optional<ShotRenderer> shots;
  // A server counts in wall-clock time (pings, time-outs) and the client measures its frame
  // rate for the state interval: while connected, or hosting, frames keep the game's 60 per
  // second.
  std::optional<FramePacer> online_pace;
  for (long long n = 0; n < frames; ++n) {
    if (game.g.clientsocket == 0 && game.g.server == 0) {
      online_pace.reset();
    } else {
      if (!online_pace) online_pace.emplace(60);
      online_pace->wait();
    }
    FrameDriver::Next next = driver.before_frame(game);
    if (next == FrameDriver::Next::Quit) break;
    if (next == FrameDriver::Next::FightFailed) {
      game.world.end_game();
      game.set_prompts(nullptr);
      return 2;
    }
    game.world.step_frame();
    for (const std::string& path : driver.shots_at(game.world.frame())) {
      // One renderer and its textures serve every shot of the run.
      if (!shots) shots.emplace(options.display_w, options.display_h, game.sprites, art);
      shots->render(renderer.last(), renderer.view(), renderer.clear_colour());
      ok &= shots->write_png(path);
    }
  }
  if (!options.dump.empty()) ok &= write_dump(game, options.dump);
  game.world.end_game();
  game.set_prompts(nullptr);
  return ok ? 0 : 1;
}

}  // namespace qv
