#include "core/game.h"

#include "engine/ini/ini_store.h"
#include "engine/log.h"

namespace qv {

Game::Game(GameConfig cfg, WorldServices services)
    : config(std::move(cfg)), world(types, rooms, sprites, services) {
  world.set_context(this);
  world.on_game_restart = [this] { g.reset(); };
  const std::string manifest = config.data_dir + "/sprites.tsv";
  sprites.load_tsv(manifest);
  sounds.load_tsv(config.data_dir + "/sounds.tsv");
  texts.load_tsv(config.data_dir + "/texts.tsv");
  save_dir = resolve_save_dir(config.save_dir);
  register_content(*this);
}

}  // namespace qv
