// A whole game, headless, with its own save folder: tests run it frame by frame.
#pragma once

#include <memory>
#include <string>

#include "core/game.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/renderer.h"

namespace qv::test {

struct HeadlessGame {
  // `lang` empty: from the environment, as the game does.
  explicit HeadlessGame(const std::string& save_dir, const std::string& lang = "en",
                        int display_w = 1280, int display_h = 720)
      : game(make_config(save_dir, lang), WorldServices{&renderer, &audio, &random, &cosmetic}) {
    game.world.set_display(display_w, display_h);
  }
  void start() { game.start(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game.world.step_frame();
  }
  std::string room() const { return game.world.room_def().name; }

  static GameConfig make_config(const std::string& save_dir, const std::string& lang) {
    GameConfig c;
    c.save_dir = save_dir;
    c.lang = lang;
    c.seed = 1;
    return c;
  }

  RecordingRenderer renderer;
  RecordingAudio audio;
  Random random, cosmetic;
  Game game;
};

}  // namespace qv::test
