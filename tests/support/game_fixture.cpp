/*
 * Builds one whole game on the fixture's own recorders and random streams, and lets a test drive
 * it by hand. Construction registers the content without starting the game; start, start_fight and
 * start_arena do that, and frames then steps the world. Accessors that return a reference reach
 * into this same game, so a write through them changes the running game itself.
 */
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include "core/game.h"
#include "tests/support/neighbour_doubles.h"

namespace qv::test {

namespace {

GameConfig make_config(const std::string& save_dir, const std::string& lang) {
  GameConfig c;
  c.data_dir = QV_DATA_DIR;
  c.save_dir = save_dir;
  c.lang = lang;
  c.seed = 1;
  return c;
}

}  // namespace

// own_dir_ is filled inside the initialiser of game_, which works because it is declared, and so
// constructed, earlier. A save_dir given by the test leaves it empty.
HeadlessGame::HeadlessGame(const std::string& save_dir, const std::string& lang, int display_w,
                           int display_h)
    : game_(std::make_unique<Game>(
          make_config(save_dir.empty() ? own_dir_.emplace().path().string() : save_dir, lang),
          WorldServices{&renderer, &audio, &random, &cosmetic})),
      partner_(std::make_unique<TestPartner>()),
      game(*game_),
      partner(*partner_) {
  register_content(game);
  game.world.set_display(display_w, display_h);
}

// The game and its recorders still exist here, since members are destroyed only after this body.
HeadlessGame::~HeadlessGame() {
  game.world.end_game();
}

void HeadlessGame::start() {
  game.start();
}

void HeadlessGame::frames(int n) {
  for (int i = 0; i < n; ++i) game.world.step_frame();
}

std::string HeadlessGame::room() const {
  return game.world.room_def().name;
}
std::filesystem::path HeadlessGame::save_dir() const {
  return game.save_dir;
}
World& HeadlessGame::w() {
  return game.world;
}
Globals& HeadlessGame::g() {
  return game.g;
}
ObjectRegistry& HeadlessGame::types() {
  return game.types;
}
RoomOrder& HeadlessGame::rooms() {
  return game.rooms;
}
SpriteTable& HeadlessGame::sprites() {
  return game.sprites;
}
FighterLookup& HeadlessGame::fighters() {
  return game.fighters;
}
FightHooks& HeadlessGame::fight_hooks() {
  return game.fight_hooks;
}
Neighbours& HeadlessGame::neighbours() {
  return game.neighbours;
}
Prompts& HeadlessGame::prompts() {
  return game.prompts();
}
void HeadlessGame::set_prompts(Prompts* prompts) {
  game.set_prompts(prompts);
}
TextTable& HeadlessGame::texts() {
  return game.texts;
}
LocalAchievements& HeadlessGame::achievements() {
  return game.achievements;
}
LocalAdverts& HeadlessGame::ads() {
  return game.ads;
}
void HeadlessGame::set_seed(std::uint64_t seed) {
  game.config.seed = seed;
}
const std::string& HeadlessGame::data_dir() const {
  return game.config.data_dir;
}

// A refused launch fails the test, but ASSERT_TRUE returns only from this function, so the caller
// runs on.
void HeadlessGame::start_fight(const std::string& room, int difficulty) {
  game.start();
  ASSERT_TRUE(launch_fight(game, FightRequest{1, 1, room, difficulty}));
}

void HeadlessGame::start_arena() {
  RoomDef r;
  r.name = "rm_test_arena";
  r.width = 1600;
  r.height = 600;
  // Four floor pieces, at x 0, 400, 800 and 1200.
  for (double x = 0; x < 1600; x += 400) r.instances.push_back({obj::o_floor, x, 540, {}});
  RoomId id = game.rooms.add(r);
  game.start();
  scr_fighter_stats(game, 1, Side::Player);
  scr_fighter_stats(game, 1, Side::Computer);
  w().goto_room(id);
}

void HeadlessGame::unbuild(TypeId type) {
  game.types.stand_in(type, BehaviourFactory{});
}

// The partner is made with the fixture but attached by this call; the returned reference lets the
// test set the life and energy it reports.
TestPartner& HeadlessGame::go_online() {
  game.neighbours.partner.attach(partner);
  return partner;
}

// Replaces the source of random alone; draws from cosmetic use up none of the scripted values.
void HeadlessGame::script_random(std::initializer_list<double> values) {
  random.set_source(std::make_unique<ScriptedSource>(values));
}

}  // namespace qv::test
