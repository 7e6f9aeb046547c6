// The whole game, headless, with its own save folder: for tests of game rooms and objects.
#pragma once

#include <filesystem>
#include <memory>

#include "core/game.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/renderer.h"

namespace qv::test {

class HeadlessGame {
 public:
  // A fresh temporary save folder, removed again with the fixture.
  HeadlessGame();
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void run(int frames);
  // Adds a room holding `instances` and goes there at once (outside a frame).
  RoomId enter_room(const std::string& name, std::vector<RoomInstance> instances);

  std::filesystem::path save_dir;
  RecordingRenderer renderer;
  RecordingAudio audio;
  Random random{std::make_unique<SeededSource>(11)};
  Random cosmetic{std::make_unique<SeededSource>(12)};
  std::unique_ptr<Game> game;
  World& world() { return game->world; }
  Globals& g() { return game->g; }
};

}  // namespace qv::test
