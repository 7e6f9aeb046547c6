// One running game: its object types, rooms, sprites, globals and the world that runs them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/fighter/fighter_lookup.h"
#include "core/fighter/hooks.h"
#include "core/game_behaviour.h"
#include "core/globals.h"
#include "core/text_table.h"
#include "engine/net/tcp_async_source.h"
#include "engine/net/tcp_service.h"
#include "engine/object_registry.h"
#include "engine/prompt/prompts.h"
#include "engine/prompt/scripted_prompts.h"
#include "engine/room.h"
#include "engine/services/achievements.h"
#include "engine/services/adverts.h"
#include "engine/sound_table.h"
#include "engine/sprite_table.h"
#include "engine/world.h"

namespace qv {

struct Neighbours;  // core/neighbours.h: include it where the slots are used

struct GameConfig {
  std::string data_dir;               // the data folder: manifests and tables
  std::string save_dir;               // folder of the save file; empty: the user's data folder
  std::string lang;                   // "es", "en", "pt" or empty: from the environment
  std::optional<std::uint64_t> seed;  // random seed at every game start; none: a fresh one
};

class Game {
 public:
  Game(GameConfig config, WorldServices services);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void start() { world.start(); }

  // The message boxes and prompts the game's events open. The run sets its own (scripted
  // answers headless, overlays in the window); until then every prompt gets its default, with
  // a log line. The prompts in use are the world's async source of prompt answers.
  Prompts& prompts() { return *prompts_; }
  // nullptr: back to the defaults. `prompts` must outlive its use here.
  void set_prompts(Prompts* prompts);

  GameConfig config;
  ObjectRegistry types;
  RoomOrder rooms;
  SpriteTable sprites;
  SoundTable sounds;
  TextTable texts;
  Globals g;
  FighterLookup fighters;  // filled by the roster at registration
  FightHooks fight_hooks;

 private:
  std::unique_ptr<Neighbours> neighbours_;  // apart, so that this header does not need its type

 public:
  Neighbours& neighbours;          // what the match needs of the areas around it, while they exist
  LocalAchievements achievements;  // what the fight and the shops post; nothing is sent
  std::string save_dir;            // folder of the save file, made if missing; empty: none usable
  int connect_timeout_ms = 0;      // network connect timeout, set at start-up
  PushNotifications push;          // started once per run, at the first start-up
  LocalAdverts ads;                // the interstitial advert service; nothing is sent or shown
  // The game's connections: a server hosted here and the client's. Their events reach the
  // world's async phase, where the owner of network events takes them.
  TcpService tcp;
  World world;

 private:
  TcpAsyncSource tcp_events_{tcp};
  ScriptedPrompts default_prompts_;
  Prompts* prompts_ = nullptr;
};

}  // namespace qv
