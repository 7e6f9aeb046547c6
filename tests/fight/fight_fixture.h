// A headless game for fight tests: scripted coin, recorded sound, a scratch save folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/fight_launch.h"
#include "core/fighter/combo_step.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_state.h"
#include "core/fighter/main_object.h"
#include "core/fighter_data.h"
#include "core/game.h"
#include "core/neighbours.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/renderer.h"

namespace qv::test {

// The online client as the match sees it, played by the test.
struct TestPartner final : MatchPartner {
  double life = 100;  // percent
  int spawn = 1;
  int fights_started = 0, fight_overs = 0;
  double life_percent() const override { return life; }
  int spawn_side() const override { return spawn; }
  void fight_started() override {
    life = 1;
    ++fights_started;
  }
  void send_fight_over() override { ++fight_overs; }
};

struct TestTournament final : Tournament {
  int players = 4;
  int wins = 0;
  int entrants() const override { return players; }
  void fight_won() override { ++wins; }
};

class FightGame {
 public:
  explicit FightGame(const std::string& tag) {
    dir = std::filesystem::temp_directory_path() /
          ("qv_fight_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GameConfig cfg;
    cfg.save_dir = dir.string();
    game = std::make_unique<Game>(cfg, WorldServices{&renderer, &audio, &random, &cosmetic});
  }
  ~FightGame() {
    game->world.end_game();
    std::filesystem::remove_all(dir);
  }
  World& w() { return game->world; }
  Globals& g() { return game->g; }
  // Starts the game and goes straight into a fight of fighter 1 against fighter 1.
  void start_fight(const std::string& room, int difficulty = 2) {
    game->start();
    ASSERT_TRUE(launch_fight(*game, FightRequest{1, 1, room, difficulty}));
  }
  // An empty arena with a floor at y 540 and no controller: rules alone.
  void start_arena() {
    RoomDef r;
    r.name = "rm_test_arena";
    r.width = 1600;
    r.height = 600;
    for (double x = 0; x < 1600; x += 400) r.instances.push_back({obj::o_floor, x, 540, {}});
    RoomId id = game->rooms.add(r);
    game->start();
    scr_fighter_stats(*game, 1, 1);
    scr_fighter_stats(*game, 1, 2);
    w().goto_room(id);
  }
  void run(int frames) {
    for (int n = 0; n < frames; ++n) w().step_frame();
  }
  template <typename B = FighterState>
  B* state(TypeId parent) {
    return w().behaviour_of<B>(w().first(parent));
  }
  // Fighter 1's up form as a plain player main object, so that a Q has somewhere to go.
  void build_stand_in_korlin() {
    static const MainObjectRow korlin{obj::o_p1_korlin,
                                      "o_p1_korlin",
                                      Side::Player,
                                      MainTemplate::Player,
                                      8,
                                      PoseSprites{5, 6, 7, 8, 9, 15, 16, 10, 12, 14},
                                      kNone,
                                      kNone,
                                      FlyingSolidContact::Nothing,
                                      {}};
    game->types.stand_in(obj::o_p1_korlin, [] { return std::make_unique<MainObject>(korlin); });
  }
  // A chain of a fighter not built yet, added as its own small table to the running game.
  void add_chain(int fighter, std::string_view stem, Side side,
                 std::span<const ComboStepRow> steps) {
    TypeTables chain;
    register_combo_chain(chain, fighter, stem, side, steps);
    chain.install(game->types);
  }
  // A client connected from here on: the match has an online partner.
  TestPartner& go_online() {
    game->neighbours.partner.attach(partner);
    return partner;
  }
  // The coin and every other draw: a scripted stream that repeats its last value.
  void script_random(std::initializer_list<double> values) {
    random.set_source(std::make_unique<ScriptedSource>(values));
  }

  std::filesystem::path dir;
  RecordingRenderer renderer;
  RecordingAudio audio;
  Random random{std::make_unique<SeededSource>(11)};
  Random cosmetic{std::make_unique<SeededSource>(12)};
  std::unique_ptr<Game> game;
  TestPartner partner;
};

}  // namespace qv::test
