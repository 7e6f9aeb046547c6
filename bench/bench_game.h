// The whole game as the app assembles it, headless, for a benchmark: recorded drawing and sound,
// seeded randomness, a save folder of its own under the system's temporary folder, started and
// ready for its first frame at 1280x720.
#pragma once

#include <filesystem>
#include <string>

#include "app/content.h"
#include "core/game.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/renderer.h"

namespace qv {

struct BenchGame {
  explicit BenchGame(const std::string& save_name)
      : save_dir(std::filesystem::temp_directory_path() / save_name),
        game(config(save_dir), WorldServices{&renderer, &audio, &random, &cosmetic}) {
    register_content(game);
    game.world.set_display(1280, 720);
    game.start();
  }
  ~BenchGame() { game.world.end_game(); }

  static GameConfig config(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    GameConfig c;
    c.data_dir = QV_DATA_DIR;
    c.save_dir = dir.string();
    c.lang = "en";
    c.seed = 1;
    return c;
  }

  std::filesystem::path save_dir;
  RecordingRenderer renderer;
  RecordingAudio audio;
  Random random, cosmetic;
  Game game;
};

}  // namespace qv
