/*
 * Builds one game and ties its world back to it, so that object behaviours can reach the shared
 * tables, globals and services. The constructor gives the world its context, async sources and
 * restart hook, then loads the tables from the data folder. Each GameBehaviour accessor goes
 * through that context, so it works only after set_context has run.
 */
#include "core/game.h"

#include "core/neighbours.h"
#include "engine/ini/ini_store.h"

namespace qv {

Game::Game(GameConfig cfg, WorldServices services)
    : config(std::move(cfg)),
      neighbours_(std::make_unique<Neighbours>()),
      neighbours(*neighbours_),
      world(types, rooms, sprites, services),
      default_prompts_(nullptr, [this] { return static_cast<long long>(world.frame()); }) {
  world.set_context(this);
  set_prompts(nullptr);
  world.add_async_source(&tcp_events_);
  // Globals are reset in place, so references handed out by GameBehaviour::g() stay valid across a
  // restart.
  world.on_game_restart = [this] { g.reset(); };
  const std::string manifest = config.data_dir + "/sprites.tsv";
  sprites.load_tsv(manifest);
  sounds.load_tsv(config.data_dir + "/sounds.tsv");
  texts.load_tsv(config.data_dir + "/texts.tsv");
  save_dir = resolve_save_dir(config.save_dir);
}

Globals& GameBehaviour::g() const {
  return game().g;
}
TextTable& GameBehaviour::texts() const {
  return game().texts;
}
Prompts& GameBehaviour::prompts() const {
  return game().prompts();
}
Neighbours& GameBehaviour::neighbours() const {
  return game().neighbours;
}
SpriteTable& GameBehaviour::sprites() const {
  return game().sprites;
}
FightHooks& GameBehaviour::fight_hooks() const {
  return game().fight_hooks;
}
FighterLookup& GameBehaviour::fighters() const {
  return game().fighters;
}
LocalAchievements& GameBehaviour::achievements() const {
  return game().achievements;
}
LocalAdverts& GameBehaviour::ads() const {
  return game().ads;
}

Game::~Game() = default;

void Game::set_prompts(Prompts* prompts) {
  if (!prompts) prompts = &default_prompts_;
  // The outgoing source leaves the world before the new one joins. In the constructor's call
  // prompts_ is still null, so there is nothing to remove.
  if (prompts_) world.remove_async_source(prompts_);
  prompts_ = prompts;
  world.add_async_source(prompts_);
}

}  // namespace qv
