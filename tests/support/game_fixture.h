// A whole game, headless and assembled as the game binary does it, with recording renderer
// and sound and its own save folder: tests run it frame by frame, or go straight to a fight.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/content.h"
#include "app/fight_launch.h"
#include "core/fighter/fighter_state.h"
#include "core/fighter/main_object.h"
#include "core/fighter_data.h"
#include "core/game.h"
#include "core/match/match_types.h"
#include "core/neighbours.h"
#include "core/type_table.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "tests/support/temp_dir.h"

namespace qv::test {

// The online client's link to the server as a recorder of every message sent.
struct RecordingLink final : ServerLink {
  bool open = true;
  std::vector<std::vector<std::uint8_t>> sent;
  bool reports_open() const override { return open; }
  void send_to_server(std::span<const std::uint8_t> m) override {
    sent.emplace_back(m.begin(), m.end());
  }
};

// The online client as the match sees it, played by the test.
struct TestPartner final : MatchPartner {
  double life = 100, energy = 100;  // percent
  int spawn = 1;
  int fights_started = 0, fight_overs = 0;
  double life_percent() const override { return life; }
  double energy_percent() const override { return energy; }
  int spawn_side() const override { return spawn; }
  void fight_started() override {
    life = energy = 1;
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

class HeadlessGame {
 public:
  // `save_dir` empty: a fresh folder of the game's own, removed after a passing test.
  // `lang` empty: from the environment, as the game does. The seed is 1.
  explicit HeadlessGame(const std::string& save_dir = "", const std::string& lang = "en",
                        int display_w = 1280, int display_h = 720)
      : game(make_config(save_dir.empty() ? own_dir_.emplace().path().string() : save_dir, lang),
             WorldServices{&renderer, &audio, &random, &cosmetic}) {
    register_content(game);
    game.world.set_display(display_w, display_h);
  }
  ~HeadlessGame() { game.world.end_game(); }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void start() { game.start(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game.world.step_frame();
  }
  void run(int n) { frames(n); }
  std::string room() const { return game.world.room_def().name; }
  std::filesystem::path save_dir() const { return game.save_dir; }
  World& w() { return game.world; }
  Globals& g() { return game.g; }

  // Starts the game and goes straight into a fight of fighter 1 against fighter 1.
  void start_fight(const std::string& room, int difficulty = 2) {
    game.start();
    ASSERT_TRUE(launch_fight(game, FightRequest{1, 1, room, difficulty}));
  }
  // An empty arena with a floor at y 540 and no controller: the fight rules alone.
  void start_arena() {
    RoomDef r;
    r.name = "rm_test_arena";
    r.width = 1600;
    r.height = 600;
    for (double x = 0; x < 1600; x += 400) r.instances.push_back({obj::o_floor, x, 540, {}});
    RoomId id = game.rooms.add(r);
    game.start();
    scr_fighter_stats(game, 1, Side::Player);
    scr_fighter_stats(game, 1, Side::Computer);
    w().goto_room(id);
  }
  // The behaviour of the first instance of `parent`, as B.
  template <typename B = FighterState>
  B* state(TypeId parent) {
    return w().behaviour_of<B>(w().first(parent));
  }
  // A type served by no behaviour, as the form of a fighter not built: a hand-over or a form
  // change to it must leave the fighter as it is.
  void unbuild(TypeId type) { game.types.stand_in(type, BehaviourFactory{}); }
  // A fixture chain on a fighter's numbers, standing in for that side's chain in the running
  // game.
  // (A template, so that only the tests that write chains need core/fighter/combo_step.h.)
  template <typename Rows>
  void add_chain(int fighter, std::string_view stem, Side side, const Rows& steps) {
    TypeTables chain;
    register_combo_chain(chain, fighter, stem, side, steps);
    chain.install_standing_in(game.types);
  }
  // A client connected from here on: the match has an online partner.
  TestPartner& go_online() {
    game.neighbours.partner.attach(partner);
    return partner;
  }
  // The coin and every other draw: a scripted stream that repeats its last value.
  void script_random(std::initializer_list<double> values) {
    random.set_source(std::make_unique<ScriptedSource>(values));
  }

  static GameConfig make_config(const std::string& save_dir, const std::string& lang) {
    GameConfig c;
    c.data_dir = QV_DATA_DIR;
    c.save_dir = save_dir;
    c.lang = lang;
    c.seed = 1;
    return c;
  }

 private:
  std::optional<TempDir> own_dir_;  // made before the game, which takes its path

 public:
  RecordingRenderer renderer;
  RecordingAudio audio;
  Random random, cosmetic;
  Game game;
  TestPartner partner;
};

}  // namespace qv::test
