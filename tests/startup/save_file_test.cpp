// The save file at start-up: a fresh file, stored progress, the equipped item, damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/save_file.h"
#include "engine/ini/ini_store.h"
#include "engine/log.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// Puts a save file into a temporary folder, starts a headless game on it and compares the loaded
// globals and what is left on disk. Most stored content is written through IniStore and closed
// before the game is created, while damaged content is written as raw bytes. Results are read back
// either through IniStore or as plain text, so the exact set of keys can be checked without the
// store's own parser. The last test leaves loading aside and checks when SaveAccess writes reach
// the file.
const char* kFile = "quarvexgame.ini";

std::string read_all(const std::string& path) {
  // Binary mode keeps '\r' and zero bytes, so a damaged file and its copy can be compared byte for
  // byte. A file that can't be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file's sections and keys as "[Section]" and "key=value" lines, spaces dropped.
std::vector<std::string> entries(const std::string& path) {
  std::vector<std::string> out;
  std::istringstream in(read_all(path));
  std::string line;
  while (std::getline(in, line)) {
    std::string s;
    for (char c : line) {
      // Spaces inside a value go too: "Name = Kai Ro" becomes "Name=KaiRo".
      if (c != ' ' && c != '\r') s.push_back(c);
    }
    if (!s.empty() && s[0] != ';' && s[0] != '#') out.push_back(s);
  }
  return out;
}

// Returns void because ASSERT_TRUE needs that; a failure ends this helper but not the test that
// called it.
void write_keys(const std::string& path,
                std::initializer_list<std::tuple<const char*, const char*, const char*>> keys) {
  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  for (auto [section, key, value] : keys) ini.write_string(section, key, value);
  ASSERT_TRUE(ini.close());
}

TEST(SaveFile, FirstLaunchWritesOnlyFighterOne) {
  test::TempDir dir;
  test::HeadlessGame run(dir.path());
  run.start();
  run.frames(3);
  // The whole list is compared, so defaults such as the money of 500 must stay in memory and not
  // be written.
  EXPECT_EQ(entries(dir.file(kFile)), (std::vector<std::string>{"[Chars]", "1=1"}));
}

TEST(SaveFile, StoredProgressIsLoadedAndFighterOneIsAlwaysOwned) {
  test::TempDir dir;
  // Fighter 1 is stored as not owned, which start-up has to overrule, and 45 is one past the last
  // index of char_, which has 45 entries from 0 to 44.
  write_keys(dir.file(kFile), {{"Stats", "Money", "1234"},
                               {"Stats", "Name", "Kai Ro"},
                               {"Settings", "difficulty", "3"},
                               {"Settings", "controls", "1"},
                               {"Settings", "musica", "0"},
                               {"Chars", "1", "0"},
                               {"Chars", "7", "1"},
                               {"Chars", "44", "1"},
                               {"Chars", "45", "1"}});
  test::HeadlessGame run(dir.path());
  run.start();
  const Globals& g = run.g();
  EXPECT_EQ(g.money, 1234);
  EXPECT_EQ(g.name, "Kai Ro");
  EXPECT_EQ(g.pcdifficulty, 3);
  EXPECT_EQ(g.controles, 1);
  EXPECT_EQ(g.musica, 0);
  ASSERT_EQ(g.char_.size(), 45u);
  for (std::size_t n = 0; n < g.char_.size(); ++n) {
    EXPECT_EQ(g.char_[n], (n == 1 || n == 7 || n == 44) ? 1 : 0) << "fighter " << n;
  }
  // The file is corrected, and nothing else in it changes.
  IniStore ini;
  ASSERT_TRUE(ini.open(dir.file(kFile)));
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(ini.read_real("Chars", "1", -1), 1);
  EXPECT_EQ(ini.read_real("Stats", "Money", -1), 1234);
  EXPECT_EQ(ini.read_string("Stats", "Name", ""), "Kai Ro");
  EXPECT_EQ(ini.read_real("Chars", "45", -1), 1);
}

TEST(SaveFile, MoneyIsAWholeAmountNeverNegative) {
  // Stored text and the amount expected from it: fractions are cut (12.9 gives 12), negatives
  // become 0 and 1e+23 is held at save::kMaxAmount.
  const std::pair<const char*, double> cases[] = {
      {"-99999999999", 0}, {"12.9", 12}, {"1e+23", save::kMaxAmount}, {"-1e308", 0}};
  for (const auto& [stored, loaded] : cases) {
    SCOPED_TRACE(stored);
    test::TempDir dir;
    write_keys(dir.file(kFile), {{"Stats", "Money", stored}});
    LogCapture log;
    test::HeadlessGame run(dir.path());
    run.start();
    EXPECT_EQ(run.g().money, loaded);
    // Each case changes the stored amount, even if only by its fraction, so each has to leave a
    // log line naming the key.
    EXPECT_TRUE(log.contains("Stats/Money of")) << log.text();
  }
}

TEST(SaveFile, EquippedItemTable) {
  // The picture of item n is 1095 + n, so item 3 shows 1098, and 1053 stands for no item. A
  // Currentitem of "2.7" becomes slot 2, which reads the stock under key "2" and shows 1097. When
  // the stock is missing or not above 0 the slot falls back to 0, but the picture stays that of
  // the item.
  struct Case {
    const char* current;  // Stats/Currentitem, nullptr: absent
    const char* key;      // the Objitems key written
    const char* stock;    // its value, nullptr: absent
    double slot, spr;     // equipped item and its picture after start-up
    double entry;         // stock loaded into objitem[slot]
  } cases[] = {
      {"3", "3", "2", 3, 1098, 2},      // an item with stock
      {"8", "8", "1", 8, 1103, 1},      // the last item
      {"1", "1", "40", 1, 1096, 40},    //
      {"3", "3", "0", 0, 1098, 0},      // no stock: nothing equipped, the picture stays
      {"3", "3", nullptr, 0, 1098, 0},  // stock absent
      {nullptr, "1", "5", 0, 1053, 0},  // nothing equipped
      {"0", "1", "5", 0, 1053, 0},      //
      {"9", "9", "5", 0, 1053, 0},      // no such item
      {"0.5", "0.5", "5", 0, 1053, 0},  //
      {"-3", "-3", "5", 0, 1053, 0},    //
      {"abc", "1", "5", 0, 1053, 0},    // not a number
      {"1e400", "1", "5", 0, 1053, 0},  //
      {"2.7", "2", "3", 2, 1097, 3},    // rounded down
      {"3", "3", "2.5", 3, 1098, 2},    //
      {"3", "3", "-4", 0, 1098, 0},     // never below 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Currentitem ") + (c.current ? c.current : "(absent)") + ", stock " +
                 (c.stock ? c.stock : "(absent)"));
    test::TempDir dir;
    {
      IniStore ini;
      ASSERT_TRUE(ini.open(dir.file(kFile)));
      if (c.current) ini.write_string("Stats", "Currentitem", c.current);
      if (c.stock) ini.write_string("Objitems", c.key, c.stock);
      ini.write_string("Objitems", "6", "9");  // another item's stock is never loaded here
      ASSERT_TRUE(ini.close());
    }
    test::HeadlessGame run(dir.path());
    run.start();
    const Globals& g = run.g();
    EXPECT_EQ(g.p1inventoryslot, c.slot);
    EXPECT_EQ(g.p1inventoryspr, c.spr);
    ASSERT_EQ(g.objitem.size(), 9u);
    for (std::size_t i = 0; i < g.objitem.size(); ++i) {
      // Only the equipped slot may hold stock. With an entry of 0 the whole array has to be 0,
      // including objitem[6], although the file has 9 for it.
      bool loaded = c.entry != 0 && static_cast<double>(i) == c.slot;
      EXPECT_EQ(g.objitem[i], loaded ? c.entry : 0) << "objitem[" << i << "]";
    }
    // Start-up never rewrites the choice.
    IniStore ini;
    // Read as a string, so that "2.7" or "abc" must still be there exactly as written; "(absent)"
    // stands for a key that start-up must not have added.
    ASSERT_TRUE(ini.open(dir.file(kFile)));
    EXPECT_EQ(ini.read_string("Stats", "Currentitem", "(absent)"),
              c.current ? c.current : "(absent)");
  }
}

TEST(SaveFile, ADamagedFileKeepsItsValidKeysAndACopyAside) {
  test::TempDir dir;
  const char raw[] = "[Stats]\nMoney = 99999\n\0\xff\xfe garbage\nName = Kai Ro\n";
  // The length is given because the text holds a zero byte, at which a plain C string would end;
  // the - 1 drops only the closing terminator.
  const std::string damaged(raw, sizeof raw - 1);
  {
    std::ofstream out(dir.file(kFile), std::ios::binary);
    out << damaged;
  }
  // Created before the game so that it catches what start-up logs.
  LogCapture log;
  test::HeadlessGame run(dir.path());
  run.start();
  run.frames(1);
  EXPECT_EQ(run.room(), "rm_menu");
  EXPECT_EQ(run.g().money, 99999);
  EXPECT_EQ(run.g().name, "Kai Ro");
  EXPECT_EQ(read_all(dir.file(std::string(kFile) + ".bad")), damaged);
  // The rewritten file loses only its third line, keeps the valid keys on both sides of it and
  // gains fighter 1 from start-up.
  EXPECT_EQ(entries(dir.file(kFile)),
            (std::vector<std::string>{"[Stats]", "Money=99999", "Name=KaiRo", "[Chars]", "1=1"}));
  EXPECT_TRUE(log.contains("line 3 of")) << log.text();
}

TEST(SaveFile, AnUnreadableFileIsKeptAsideAndTheGameStartsFromDefaults) {
  test::TempDir dir;
  const std::string bad = "\x89PNG\r\n\x1a\n\xff\xd8";
  {
    std::ofstream out(dir.file(kFile), std::ios::binary);
    out << bad;
  }
  LogCapture log;
  test::HeadlessGame run(dir.path());
  run.start();
  run.frames(1);
  EXPECT_EQ(run.room(), "rm_menu");
  EXPECT_EQ(run.g().money, 500);
  EXPECT_EQ(run.g().name, "Nameless");
  EXPECT_EQ(read_all(dir.file(std::string(kFile) + ".bad")), bad);
  // With nothing kept from the old content, the new file equals that of a first launch.
  EXPECT_EQ(entries(dir.file(kFile)), (std::vector<std::string>{"[Chars]", "1=1"}));
  EXPECT_TRUE(log.contains(".bad")) << log.text();
}

// A folder in the file's place: the game starts from defaults and never touches it.
TEST(SaveFile, AFileThatCannotBeReadIsLeftAlone) {
  test::TempDir dir;
  // The inner folder makes the directory non-empty, so that removing or replacing it would show
  // below.
  std::filesystem::create_directories(dir.file(kFile) + "/inside");
  LogCapture log;
  test::HeadlessGame run(dir.path());
  run.start();
  run.frames(1);
  EXPECT_EQ(run.room(), "rm_menu");
  EXPECT_EQ(run.g().money, 500);
  EXPECT_EQ(run.g().char_[1], 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file(kFile) + "/inside"));
  int entries_in_folder = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries_in_folder;
  // One entry means that no ".bad" copy was put beside the folder either.
  EXPECT_EQ(entries_in_folder, 1);
  EXPECT_TRUE(log.contains("left alone")) << log.text();
}

TEST(SaveFile, WithoutAUsableFolderTheGameStillStartsFromDefaults) {
  test::TempDir dir;
  std::string not_a_folder = dir.file("plain_file");
  // The temporary stream closes at the end of this statement, so the file exists before the game
  // is given its path as the save folder.
  std::ofstream(not_a_folder) << "x";
  LogCapture log;
  test::HeadlessGame run(not_a_folder);
  run.start();
  run.frames(1);
  EXPECT_EQ(run.room(), "rm_menu");
  EXPECT_EQ(run.g().money, 500);
  // Fighter 1 is owned in memory even though it can't be stored.
  EXPECT_EQ(run.g().char_[1], 1);
  EXPECT_EQ(run.g().p1inventoryspr, 1053);
}

TEST(SaveFile, AnAccessWritesAllItsKeysAtItsClose) {
  test::TempDir dir;
  test::HeadlessGame run(dir.path());
  run.start();
  {
    SaveAccess save(run.game);
    save.write(save::objitems(3), 0);
    save.write(save::kCurrentItem, 0);
    save.write(save::kCurrentItemSpr, 1053);
    // A second access opened while the first is still pending sees the file as it is on disk, so
    // the key is missing and the fallback comes back.
    EXPECT_EQ(SaveAccess(run.game).read(save::kCurrentItemSpr, -1), -1) << "written before close";
  }
  // Comes after the block above has closed its access; the reads below show that this write kept
  // the earlier keys.
  save_write(run.game, save::kMoney, 535);
  SaveAccess save(run.game);
  EXPECT_EQ(save.read(save::objitems(3), -1), 0);
  EXPECT_EQ(save.read(save::kCurrentItem, -1), 0);
  EXPECT_EQ(save.read(save::kCurrentItemSpr, -1), 1053);
  EXPECT_EQ(save.read(save::kMoney, -1), 535);
  EXPECT_EQ(save.read(save::chars(1), -1), 1);
}

}  // namespace
}  // namespace qv
