// A whole game, headless and assembled as the game binary does it, with recording renderer
// and sound and its own save folder: tests run it frame by frame, or go straight to a fight.
#pragma once

#include <cstdint>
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
#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/type_table.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "tests/support/temp_dir.h"

namespace qv {
class FighterLookup;
class Game;
class LocalAchievements;
class LocalAdverts;
class Prompts;
class RoomOrder;
class SpriteTable;
class TextTable;
struct FightHooks;
struct Neighbours;
}  // namespace qv

namespace qv::test {

struct TestPartner;  // tests/support/neighbour_doubles.h

// The game and the partner live apart, so that a test which only runs the game needs neither
// core/game.h nor core/neighbours.h.
class HeadlessGame {
 public:
  // `save_dir` empty: a fresh folder of the game's own, removed after a passing test.
  // `lang` empty: from the environment, as the game does. The seed is 1.
  explicit HeadlessGame(const std::string& save_dir = "", const std::string& lang = "en",
                        int display_w = 1280, int display_h = 720);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void start();
  void frames(int n);
  void run(int n) { frames(n); }
  std::string room() const;
  std::filesystem::path save_dir() const;
  World& w();
  Globals& g();
  // The parts of the game the tests most use, so that using them needs only their own header.
  ObjectRegistry& types();
  RoomOrder& rooms();
  SpriteTable& sprites();
  FighterLookup& fighters();
  FightHooks& fight_hooks();
  Neighbours& neighbours();
  Prompts& prompts();
  // nullptr: back to the defaults, as Game::set_prompts.
  void set_prompts(Prompts* prompts);
  TextTable& texts();
  LocalAchievements& achievements();
  LocalAdverts& ads();
  const std::string& data_dir() const;
  // The random seed of every game start from here on.
  void set_seed(std::uint64_t seed);

  // Starts the game and goes straight into a fight of fighter 1 against fighter 1.
  void start_fight(const std::string& room, int difficulty = 2);
  // An empty arena with a floor at y 540 and no controller: the fight rules alone.
  void start_arena();
  // The behaviour of the first instance of `parent`, as B.
  template <typename B = FighterState>
  B* state(TypeId parent) {
    return w().behaviour_of<B>(w().first(parent));
  }
  // A type served by no behaviour, as the form of a fighter not built: a hand-over or a form
  // change to it must leave the fighter as it is.
  void unbuild(TypeId type);
  // A fixture chain on a fighter's numbers, standing in for that side's chain in the running
  // game.
  // (A template, so that only the tests that write chains need core/fighter/combo_step.h.)
  template <typename Rows>
  void add_chain(int fighter, std::string_view stem, Side side, const Rows& steps) {
    TypeTables chain;
    register_combo_chain(chain, fighter, stem, side, steps);
    chain.install_standing_in(types());
  }
  // A client connected from here on: the match has an online partner.
  TestPartner& go_online();
  // The coin and every other draw: a scripted stream that repeats its last value.
  void script_random(std::initializer_list<double> values);

 private:
  std::optional<TempDir> own_dir_;  // made before the game, which takes its path

 public:
  RecordingRenderer renderer;
  RecordingAudio audio;
  Random random, cosmetic;

 private:
  std::unique_ptr<Game> game_;
  std::unique_ptr<TestPartner> partner_;

 public:
  Game& game;            // the rest of the game: a test using it includes core/game.h
  TestPartner& partner;  // played by the test: include tests/support/neighbour_doubles.h
};

}  // namespace qv::test
