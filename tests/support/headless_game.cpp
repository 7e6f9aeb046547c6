/*
 * Builds a whole game on recording services in a temporary folder, steps it frame by frame and
 * puts it into rooms the test describes.
 */
#include "tests/support/headless_game.h"

#include <unistd.h>
#include <atomic>

namespace qv::test {

HeadlessGame::HeadlessGame() {
  static std::atomic<int> counter{0};
  // The process id keeps test binaries running side by side apart, the counter the fixtures within
  // one process.
  save_dir = std::filesystem::temp_directory_path() /
             ("qv_game_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(save_dir);
  GameConfig config;
  config.save_dir = save_dir.string();
  config.lang = "en";
  game = std::make_unique<Game>(config, WorldServices{&renderer, &audio, &random, &cosmetic});
}

HeadlessGame::~HeadlessGame() {
  // The game goes before its folder and the services it points to.
  game.reset();
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(save_dir, ec);
}

void HeadlessGame::run(int frames) {
  for (int i = 0; i < frames; ++i) game->world.step_frame();
}

RoomId HeadlessGame::enter_room(const std::string& name, std::vector<RoomInstance> instances) {
  RoomDef room;
  room.name = name;
  room.width = 1600;
  room.height = 600;
  room.instances = std::move(instances);
  RoomId id = game->rooms.add(std::move(room));
  game->world.goto_room(id);
  return id;
}

}  // namespace qv::test
