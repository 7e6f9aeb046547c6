// Start-up: the first value of every global, the language, the screen sizes, the move to the menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game.h"
#include "core/language.h"
#include "core/object_numbers.h"
#include "core/screen_size.h"
#include "core/startup.h"
#include "engine/ini/ini_store.h"
#include "tests/support/game_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// Checks start-up by comparing all globals at once as JSON text: this function makes the text, and
// first_values builds the state expected after a first launch, so a global that is forgotten or
// wrongly changed shows as a difference. Table tests cover the language codes and view sizes, and
// others run a headless game through start, restart and stored settings. The last test runs the
// real binary as a child process and looks for the same JSON in its dump.
std::string json_of(const Globals& g) {
  JsonWriter w;
  w.begin_object();
  g.write_json(w);
  w.end_object();
  return w.str();
}

// Every global as start-up leaves it on a first launch: the values of the game's design,
// and the start value for everything start-up does not set.
Globals first_values(double lang) {
  // Fields not assigned below keep the value from Globals itself, so a global that start-up begins
  // to set to something else needs a line here.
  Globals e;
  e.gameversion = 14;
  e.lang = lang;
  e.p1maxhp = e.pcmaxhp = 1000;
  e.p1maxki = e.pcmaxki = 100;
  e.p1hp = e.pchp = 1000;
  e.p1ki = e.pcki = 100;
  e.p1obj = e.pcobj = -4;
  e.p1face = e.pcface = 0;
  e.savename = "quarvexgame.ini";
  e.money = 500;
  e.name = "Nameless";
  e.pcdifficulty = 2;
  e.controles = 2;
  e.musica = 1;
  e.char_[1] = 1;
  e.p1inventoryslot = 0;
  e.p1inventoryspr = 1053;
  e.practice = 0;
  e.usemenu = 1;
  return e;
}

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  // A null value removes the variable for the test. Each name may be listed only once: a second
  // entry would save the value just set and put that back at the end.
  EnvGuard(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (auto [name, value] : values) {
      const char* old = std::getenv(name);
      // Copies the old text, since the pointer from getenv may not survive the setenv below;
      // nullopt records that the variable was not set at all.
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value) {
        ::setenv(name, value, 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  ~EnvGuard() {
    // A variable that was unset is removed again, not left empty. As a destructor this also runs
    // when an ASSERT leaves the test early.
    for (auto& [name, old] : saved_) {
      if (old) {
        ::setenv(name.c_str(), old->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Language, CodeTable) {
  // Only a code of exactly "es" or "pt", alone or followed by '_', gives 1 or 3. Longer ones such
  // as "est" or "ptg" fall to 2 like every other code.
  struct Case {
    const char* code;
    double lang;
  } cases[] = {{"es", 1},    {"es_ES", 1}, {"es_MX.UTF-8", 1}, {"pt", 3}, {"pt_BR", 3}, {"en", 2},
               {"en_US", 2}, {"fr", 2},    {"de", 2},          {"", 2},   {"C", 2},     {"e", 2},
               {"p", 2},     {"est", 2},   {"esp_X", 2},       {"ptg", 2}};
  for (const Case& c : cases) EXPECT_EQ(language_from_code(c.code), c.lang) << "'" << c.code << "'";
}

TEST(ScreenSize, FightViewTable) {
  // Landscape displays get a height of 400 and a width in proportion: 1280x720 gives 400 * 1280 /
  // 720 = 711.1, so 711. Portrait ones get a width of 800: 900x1600 gives 800 * 1600 / 900 =
  // 1422.2, so 1422.
  struct Case {
    int w, h;
    double view_w, view_h;
  } cases[] = {
      {1280, 720, 711, 400},    // 16:9: 711.1 rounded down
      {1920, 1080, 711, 400},   //
      {2340, 1080, 866, 400},   // 19.5:9
      {1024, 768, 533, 400},    //
      {640, 360, 640, 360},     // lower than 400: its own size
      {900, 1600, 800, 1422},   // 9:16 portrait at least 800 wide
      {1080, 1920, 800, 1422},  //
      {360, 640, 360, 640},     // narrower than 800: its own size
      {500, 500, 400, 400},     // square counts as landscape
      {400, 400, 400, 400},     //
  };
  for (const Case& c : cases) {
    ViewSize v = fight_view_size(c.w, c.h);
    EXPECT_EQ(v.w, c.view_w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.view_h) << c.w << "x" << c.h;
  }
  // The unrounded size comes from aspect_kept_view; the rounding down belongs to fight_view_size.
  EXPECT_NEAR(aspect_kept_view(1280, 720).w, 711.111, 0.001);
}

TEST(ScreenSize, ScriptsSetTheWorldsView) {
  test::TempDir dir;
  // The first entry names std::pair so that the element type can be deduced; the bare braces
  // convert to it. The sizes cover a scaled landscape view, a display lower than 400 and a
  // portrait one.
  for (auto [w, h] : {std::pair{1280, 720}, {640, 360}, {900, 1600}}) {
    test::HeadlessGame run(dir.path(), "en", w, h);
    run.start();
    // Start-up sizes the view for the menus, whatever the display.
    EXPECT_EQ(run.w().view().w, 800);
    EXPECT_EQ(run.w().view().h, 400);
    scr_screen_size_fight(run.w());
    ViewSize fight = fight_view_size(w, h);
    EXPECT_EQ(run.w().view().w, fight.w);
    EXPECT_EQ(run.w().view().h, fight.h);
    scr_screen_size_char_sel(run.w());
    EXPECT_EQ(run.w().view().w, 800);
    EXPECT_EQ(run.w().view().h, 400);
  }
}

TEST(Startup, FirstLaunchGivesEveryGlobalItsFirstValueAndMovesToTheMenu) {
  test::TempDir dir;
  test::HeadlessGame run(dir.path(), "en");
  run.start();
  // start() stops in the first room; the move to the menu takes one frame.
  EXPECT_EQ(run.room(), "rm_init");
  EXPECT_TRUE(run.w().exists(obj::o_init));
  EXPECT_EQ(json_of(run.g()), json_of(first_values(2)));
  EXPECT_EQ(run.game.connect_timeout_ms, 7000);
  EXPECT_TRUE(run.game.push.initialised());

  run.frames(1);
  EXPECT_EQ(run.room(), "rm_menu");
  EXPECT_FALSE(run.w().exists(obj::o_init));
  // Entering the menu resets the choices, which on a first launch must change nothing.
  EXPECT_EQ(json_of(run.g()), json_of(first_values(2)));
}

TEST(Startup, LanguageComesFromTheEnvironmentUnlessGiven) {
  test::TempDir dir;
  // The flag wins over the environment, and LC_ALL wins over LANG: "pt_PT" with LANG "es_ES" gives
  // 3. An empty flag leaves the choice to the environment, and with nothing set the result is 2.
  struct Case {
    const char *all, *lang, *flag;
    double expected;
  } cases[] = {
      {nullptr, "es_ES.UTF-8", "", 1}, {nullptr, "pt_BR.UTF-8", "", 3}, {nullptr, "fr_FR", "", 2},
      {nullptr, nullptr, "", 2},       {"pt_PT", "es_ES", "", 3},       {nullptr, "es_ES", "pt", 3},
      {nullptr, "es_ES", "en", 2},     {nullptr, "pt_BR", "es", 1},
  };
  for (const Case& c : cases) {
    // LC_MESSAGES is removed in every case so that the setting of the machine running the test
    // can't decide the result.
    EnvGuard env{{"LC_ALL", c.all}, {"LC_MESSAGES", nullptr}, {"LANG", c.lang}};
    test::HeadlessGame run(dir.path(), c.flag);
    run.start();
    EXPECT_EQ(run.g().lang, c.expected) << "LC_ALL " << (c.all ? c.all : "-") << ", LANG "
                                        << (c.lang ? c.lang : "-") << ", --lang '" << c.flag << "'";
  }
}

TEST(Startup, RestartPutsEveryGlobalBackAndRunsStartUpAgain) {
  test::TempDir dir;
  test::HeadlessGame run(dir.path());
  run.start();
  run.frames(2);
  Globals& g = run.g();
  // Mixes globals that start-up sets, such as money and name, with ones it leaves alone, such as
  // server and fight[4], so running start-up again without resetting the rest would fail.
  g.money = 7, g.p1obj = 17, g.practice = 1, g.server = 3, g.fight[4] = -1;
  g.p1dmg = 33, g.name = "Kai";
  run.w().restart_game();
  EXPECT_EQ(run.room(), "rm_init");
  // g was bound before the restart, so the globals have to be reset in place.
  EXPECT_EQ(json_of(g), json_of(first_values(2))) << "a global kept its value over the restart";
  run.frames(1);
  EXPECT_EQ(run.room(), "rm_menu");
}

TEST(Startup, GameStartSwitchesTheDrawingSurfaceByTheStoredSetting) {
  struct Case {
    const char* stored;  // nullptr: no such key
    bool on;
  } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"2", false}, {"on", false}};
  for (const Case& c : cases) {
    test::TempDir dir;
    if (c.stored) {
      IniStore ini;
      ASSERT_TRUE(ini.open(dir.file("quarvexgame.ini")));
      ini.write_string("Settings", "appsurface", c.stored);
      ASSERT_TRUE(ini.close());
    }
    test::HeadlessGame run(dir.path());
    // Begins with the opposite of the expected state, so that start-up has to switch the surface
    // in every case, also when the key is missing.
    run.renderer.set_surface_enabled(!c.on);
    run.start();
    EXPECT_EQ(run.renderer.surface_enabled(), c.on) << (c.stored ? c.stored : "(absent)");
  }
}

TEST(Startup, GameStartSeedsTheRandomStreams) {
  test::TempDir dir;
  test::HeadlessGame run(dir.path());
  run.game.config.seed = 99;
  // Seeds with another number first, so the match below can come only from the configured seed of
  // 99.
  run.random.seed(5);
  run.start();
  Random expected;
  expected.seed(99);
  // Compares the first draw after start-up, so start-up must not take a number from this stream
  // once it has seeded it.
  EXPECT_EQ(run.random.unit(), expected.unit());
}

// The binary, as a player's first launch: an empty save folder, the language from LANG.
TEST(Startup, HeadlessRunEndsInTheMenuWithFirstValuesAndOnlyFighterOneSaved) {
  const char* bin = std::getenv("QV_GAME_BIN");
  ASSERT_NE(bin, nullptr) << "QV_GAME_BIN is not set";
  test::TempDir dir;
  // The dump goes beside the save folder, not into it, because the folder's content is listed
  // below.
  std::string save = dir.file("save"), out = dir.file("out.json");
  std::filesystem::create_directory(save);
  auto r =
      test::run_process({bin, "--headless", "--frames", "3", "--save-dir", save, "--dump", out},
                        {"LC_ALL", "LC_MESSAGES"}, {{"LANG", "pt_BR.UTF-8"}});
  ASSERT_EQ(r.exit_code, 0) << r.output;

  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  std::string dump = text.str();
  EXPECT_NE(dump.find("\"room\":\"rm_menu\""), std::string::npos) << dump;
  std::string globals = json_of(first_values(3));
  // Looks for the globals as one piece of text, so their order and every value must match, while
  // the rest of the dump is free to differ.
  EXPECT_NE(dump.find("\"globals\":" + globals), std::string::npos)
      << "dump:\n"
      << dump << "\nexpected globals:\n"
      << globals;

  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(save))
    files.push_back(e.path().filename());
  // Any further file in the save folder would fail here.
  EXPECT_EQ(files, std::vector<std::string>{"quarvexgame.ini"});
  IniStore ini;
  ASSERT_TRUE(ini.open(save + "/quarvexgame.ini"));
  EXPECT_EQ(ini.read_real("Chars", "1", -1), 1);
}

}  // namespace
}  // namespace qv
