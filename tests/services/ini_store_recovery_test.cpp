// The INI store against odd files: what is loaded, what is kept aside, what is written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/ini/ini_store.h"
#include "engine/log.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test joins this name to a fresh TempDir. The store's side files take it as prefix: ".bad"
// for a kept copy and ".tmp" plus six characters for a save in progress, which is why others() can
// compare whole folder listings.
const char* kName = "quarvexgame.ini";

// Binary mode keeps CR and NUL bytes as they are on disk. A file that can't be opened comes back
// as an empty string, so a check that must tell missing from empty needs fs::exists.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Truncates what was there and writes by length, so a NUL inside the bytes doesn't end them. The
// stream closes on return, so the data is in place before a store opens the path.
void spit(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every name in the folder but the save file itself, sorted.
std::vector<std::string> others(const test::TempDir& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir.path())) {
    if (e.path().filename() != kName) out.push_back(e.path().filename().string());
  }
  // Directory iteration has no fixed order; sorting lets the tests compare against a literal list.
  std::sort(out.begin(), out.end());
  return out;
}

// A save file the game could have written.
const std::string kGood = "[Stats]\nMoney = 1234\nName = Kai\n\n\n[Chars]\n1 = 1\n7 = 1\n";

// Builds the text in the layout the store writes, two blank lines between sections and none at the
// end. sections(2) is "[S0]\nk = 0\n\n\n[S1]\nk = 1\n", so after a save the big file must come
// back unchanged apart from the added section.
std::string sections(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i) out += "\n\n";
    out += "[S" + std::to_string(i) + "]\nk = " + std::to_string(i) + "\n";
  }
  return out;
}

// What stands at the path before the open. With Bytes the save must go through; with the other
// three the write must be dropped, logged, and leave what was there.
enum class Found { Bytes, ReadOnly, Directory, IoError };
enum class Aside { None, Copy, Moved };  // nothing; a copy of the bytes; the file itself

struct OddFile {
  std::string name;
  std::string bytes;
  std::map<std::string, std::string> loaded;  // "Section/key" -> text read back; "" = absent
  Aside aside;
  std::string written;  // the file after Chars/1 = 1 is written; "-" = left as it was
  Found found = Found::Bytes;
  std::map<std::string, double> whole = {};  // "Section/key" -> read as a whole amount
};

// Handed to read_string as the default, so a key that was not loaded reads back as this text and
// can't be mistaken for a key with an empty value.
const std::string kAbsent = "<absent>";

// The range the game reads money and item stock in.
constexpr double kMaxAmount = 999'999'999;

// A file whose only key is Stats/Money = `text`, which reads as the amount `reads_as`.
OddFile money(const std::string& text, double reads_as) {
  const std::string file = "[Stats]\nMoney = " + text + "\n";
  return {"money of " + text,
          file,
          {{"Stats/Money", text}},
          Aside::None,
          file + "\n\n[Chars]\n1 = 1\n",
          Found::Bytes,
          {{"Stats/Money", reads_as}}};
}

TEST(IniStoreOddFiles, WhatIsLoadedKeptAsideAndWritten) {
  const std::string big = "[Stats]\nMoney = 5\n;" + std::string((1 << 20) - 19, 'x') + "\n";
  const OddFile cases[] = {
      {"the game's own file",
       kGood,
       {{"Stats/Money", "1234"}, {"Chars/7", "1"}},
       Aside::None,
       kGood},
      {"truncated at 3 bytes",
       kGood.substr(0, 3),
       {{"Stats/Money", kAbsent}},
       Aside::Moved,
       "[Chars]\n1 = 1\n"},
      {"truncated inside a key name",
       kGood.substr(0, 12),
       {{"Stats/Money", kAbsent}},
       Aside::Moved,
       "[Chars]\n1 = 1\n"},
      {"truncated inside a value",
       kGood.substr(0, 17),
       {{"Stats/Money", "1"}},
       Aside::None,
       "[Stats]\nMoney = 1\n\n\n[Chars]\n1 = 1\n"},
      {"truncated inside the next key",
       kGood.substr(0, 23),
       {{"Stats/Money", "1234"}, {"Stats/Name", kAbsent}},
       Aside::Copy,
       "[Stats]\nMoney = 1234\n\n\n[Chars]\n1 = 1\n"},
      {"truncated inside a section name",
       kGood.substr(0, 36),
       {{"Stats/Money", "1234"}, {"Stats/Name", "Kai"}},
       Aside::Copy,
       "[Stats]\nMoney = 1234\nName = Kai\n\n\n[Chars]\n1 = 1\n"},
      {"a NUL inside",
       "[Stats]\nMoney = 12\0 34\nName = Kai\n"s,
       {{"Stats/Money", kAbsent}, {"Stats/Name", "Kai"}},
       Aside::Copy,
       "[Stats]\nName = Kai\n\n\n[Chars]\n1 = 1\n"},
      {"Latin-1 in a value",
       "[Stats]\nName = Jos\xe9\nMoney = 50\n",
       {{"Stats/Name", kAbsent}, {"Stats/Money", "50"}},
       Aside::Copy,
       "[Stats]\nMoney = 50\n\n\n[Chars]\n1 = 1\n"},
      {"a stray line",
       "[Stats]\nMoney = 900\nthis is not ini\n",
       {{"Stats/Money", "900"}},
       Aside::Copy,
       "[Stats]\nMoney = 900\n\n\n[Chars]\n1 = 1\n"},
      {"a lone CR cannot add a key",
       "[Stats]\nName = Bo\rMoney = 999999\nMoney = 10\n",
       {{"Stats/Name", kAbsent}, {"Stats/Money", "10"}},
       Aside::Copy,
       "[Stats]\nMoney = 10\n\n\n[Chars]\n1 = 1\n"},
      {"CR-only line ends",
       "[Stats]\rMoney = 900\rName = Kai\r",
       {{"Stats/Money", kAbsent}},
       Aside::Moved,
       "[Chars]\n1 = 1\n"},
      {"CR LF line ends",
       "[Stats]\r\nMoney = 900\r\n",
       {{"Stats/Money", "900"}},
       Aside::None,
       "[Stats]\nMoney = 900\n\n\n[Chars]\n1 = 1\n"},
      {"a BOM at the start",
       "\xEF\xBB\xBF[Stats]\nMoney = 900\n",
       {{"Stats/Money", "900"}},
       Aside::None,
       "[Stats]\nMoney = 900\n\n\n[Chars]\n1 = 1\n"},
      {"a BOM inside",
       "[Stats]\nMoney = 900\n\xEF\xBB\xBFName = X\n",
       {{"Stats/Money", "900"}, {"Stats/\xEF\xBB\xBFName", kAbsent}},
       Aside::Copy,
       "[Stats]\nMoney = 900\n\n\n[Chars]\n1 = 1\n"},
      {"a key given twice",
       "[Stats]\nMoney = 100\nMoney = 200\n",
       {{"Stats/Money", "200"}},
       Aside::Copy,
       "[Stats]\nMoney = 200\n\n\n[Chars]\n1 = 1\n"},
      {"a key given twice alike",
       "[Stats]\nMoney = 100\nMoney = 100\n",
       {{"Stats/Money", "100"}},
       Aside::None,
       "[Stats]\nMoney = 100\n\n\n[Chars]\n1 = 1\n"},
      {"a section given twice",
       "[Stats]\nMoney = 1\n[Chars]\n2 = 1\n[Stats]\nName = A\n",
       {{"Stats/Money", "1"}, {"Stats/Name", "A"}},
       Aside::None,
       "[Stats]\nMoney = 1\nName = A\n\n\n[Chars]\n2 = 1\n1 = 1\n"},
      {"10,000 sections",
       sections(10000),
       {{"S0/k", "0"}, {"S9999/k", "9999"}},
       Aside::None,
       sections(10000) + "\n\n[Chars]\n1 = 1\n"},
      {"comments",
       "; notes\n[Stats]\n# money\nMoney = 5\n",
       {{"Stats/Money", "5"}},
       Aside::None,
       "; notes\n[Stats]\n\n# money\nMoney = 5\n\n\n[Chars]\n1 = 1\n"},
      {"binary",
       "\x89PNG\r\n\x1a\n\xff\xd8",
       {{"Stats/Money", kAbsent}},
       Aside::Moved,
       "[Chars]\n1 = 1\n"},
      {"empty", "", {{"Stats/Money", kAbsent}}, Aside::None, "[Chars]\n1 = 1\n"},
      {"larger than 1 MiB", big, {{"Stats/Money", kAbsent}}, Aside::Moved, "[Chars]\n1 = 1\n"},
      {"a damaged section line",
       "[Chars]\n1 = 1\n7 = 1\n[Objitemz\n3 = 1\n5 = 2\n[Stats]\nMoney = 300\n",
       {{"Chars/7", "1"},
        {"Chars/3", kAbsent},
        {"Chars/5", kAbsent},
        {"Objitemz/3", kAbsent},
        {"Objitems/3", kAbsent},
        {"Stats/Money", "300"}},
       Aside::Copy,
       "[Chars]\n1 = 1\n7 = 1\n\n\n[Stats]\nMoney = 300\n"},
      {"a section line that lost its [",
       "[Stats]\nMoney = 300\nObjitems]\n3 = 1\n[Chars]\n7 = 1\n",
       {{"Stats/Money", "300"}, {"Stats/3", kAbsent}, {"Chars/7", "1"}},
       Aside::Copy,
       "[Stats]\nMoney = 300\n\n\n[Chars]\n7 = 1\n1 = 1\n"},
      {"a section line with a bad byte",
       "[Stats]\nMoney = 300\n[Obj\xffitems]\n3 = 1\n\n[Chars]\n7 = 1\n",
       {{"Stats/Money", "300"}, {"Stats/3", kAbsent}, {"Chars/7", "1"}},
       Aside::Copy,
       "[Stats]\nMoney = 300\n\n\n[Chars]\n7 = 1\n1 = 1\n"},
      money("1234", 1234),
      money("-99999999999", 0),
      money("0.5", 0),
      money("1234.9", 1234),
      money("1e+23", kMaxAmount),
      money("-1e308", 0),
      {"a stock of a half",
       "[Objitems]\n3 = 2.5\n",
       {{"Objitems/3", "2.5"}},
       Aside::None,
       "[Objitems]\n3 = 2.5\n\n\n[Chars]\n1 = 1\n",
       Found::Bytes,
       {{"Objitems/3", 2}}},
      {"a read-only file", kGood, {{"Stats/Money", "1234"}}, Aside::None, "-", Found::ReadOnly},
      {"a folder in its place", "", {{"Stats/Money", kAbsent}}, Aside::None, "-", Found::Directory},
      {"a read error", "", {{"Stats/Money", kAbsent}}, Aside::None, "-", Found::IoError},
  };
  for (const OddFile& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    std::string path = dir.file(kName);
    switch (c.found) {
      case Found::Bytes:
        spit(path, c.bytes);
        break;
      case Found::ReadOnly:
        spit(path, c.bytes);
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        break;
      case Found::Directory:
        fs::create_directories(path + "/inside");
        break;
      case Found::IoError:  // reading the start of our own memory is an I/O error, even for root
        fs::create_symlink("/proc/self/mem", path);
        break;
    }
    LogCapture log;
    {
      IniStore ini;
      ini.open(path);
      ASSERT_TRUE(ini.is_open());
      for (const auto& [name, text] : c.loaded) {
        auto slash = name.find('/');
        EXPECT_EQ(ini.read_string(name.substr(0, slash), name.substr(slash + 1), kAbsent), text)
            << name;
      }
      for (const auto& [name, value] : c.whole) {
        auto slash = name.find('/');
        LogCapture whole_log;
        EXPECT_EQ(ini.read_whole(name.substr(0, slash), name.substr(slash + 1), 500, 0, kMaxAmount),
                  value)
            << name;
        const auto stored = c.loaded.find(name);
        const bool changed = stored != c.loaded.end() && stored->second != kAbsent &&
                             stored->second != format_ini_number(value);
        EXPECT_EQ(whole_log.contains(name + " of " + path), changed) << whole_log.text();
      }
      ini.write_real("Chars", "1", 1);
      ini.close();
    }
    switch (c.aside) {
      case Aside::None:
        EXPECT_EQ(others(dir), std::vector<std::string>{}) << log.text();
        break;
      case Aside::Copy:
      case Aside::Moved:
        EXPECT_EQ(others(dir), std::vector<std::string>{std::string(kName) + ".bad"});
        EXPECT_EQ(slurp(path + ".bad"), c.bytes);
        EXPECT_TRUE(log.contains(path + ".bad")) << log.text();
        break;
    }
    switch (c.found) {
      case Found::Bytes:
        if (c.written.size() < 1000) {
          EXPECT_EQ(slurp(path), c.written);
        } else {
          std::string now = slurp(path);
          auto diff = std::mismatch(now.begin(), now.end(), c.written.begin(), c.written.end());
          EXPECT_TRUE(now == c.written) << "first difference at byte " << diff.first - now.begin();
        }
        break;
      case Found::ReadOnly:
        EXPECT_EQ(slurp(path), c.bytes);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read);
        break;
      case Found::Directory:
        EXPECT_TRUE(fs::is_directory(path + "/inside"));
        break;
      case Found::IoError:
        EXPECT_TRUE(fs::is_symlink(path));
        break;
    }
    if (c.found != Found::Bytes) {
      EXPECT_TRUE(log.contains("write of Chars/1 dropped")) << log.text();
    }
  }
}

TEST(IniStoreOddFiles, EverySkippedLineIsLoggedWithItsNumber) {
  test::TempDir dir;
  std::string path = dir.file(kName);
  // Lines count from 1. Skipped are 2 (no equals sign), 4 (no key), 5 (no section name) and 6,
  // where \xc3 opens a two-byte UTF-8 sequence that \x28 can't continue.
  spit(path, "[Stats]\nstray\nMoney = 5\n= 3\n[]\nName = \xc3\x28\n");
  LogCapture log;
  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  for (int line : {2, 4, 5, 6}) {
    EXPECT_TRUE(log.contains("line " + std::to_string(line) + " of " + path + " skipped"))
        << line << ": " << log.text();
  }
  EXPECT_FALSE(log.contains("line 3 ")) << log.text();
  // The good line between the bad ones still loads into [Stats].
  EXPECT_EQ(ini.read_real("Stats", "Money", 0), 5);
}

TEST(IniStoreOddFiles, AFileOfManyBadLinesLogsAFewAndACount) {
  test::TempDir dir;
  std::string path = dir.file(kName);
  std::string text = "[Stats]\nMoney = 5\n";
  // The repeated Money lines agree with the first one, so they don't count as bad; only the 1000
  // stray lines do.
  for (int i = 0; i < 1000; ++i) text += "stray\nMoney = 5\n";
  spit(path, text);
  LogCapture log;
  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  // Ten lines are logged one by one and the other 990 as a count. The limit of 12 leaves room for
  // those eleven messages and one more.
  EXPECT_LE(std::count(log.text().begin(), log.text().end(), '\n'), 12) << log.text();
  EXPECT_TRUE(log.contains("990 more lines")) << log.text();
  EXPECT_EQ(ini.read_real("Stats", "Money", 0), 5);
}

TEST(IniStoreOddFiles, EachUnreadableFileIsKeptInItsOwnNumberedCopy) {
  test::TempDir dir;
  std::string path = dir.file(kName);
  // Each round's text has no usable line, so the open moves the file away and leaves the path free
  // for the next round.
  for (int round = 1; round <= 12; ++round) {
    spit(path, "garbage " + std::to_string(round));
    LogCapture log;
    IniStore ini;
    ASSERT_TRUE(ini.open(path));
    // Numbers keep rising and freed names are not reused: round 12 gives ".bad.12" although round
    // 11 removed the plain ".bad".
    std::string copy = round == 1 ? path + ".bad" : path + ".bad." + std::to_string(round);
    EXPECT_TRUE(log.contains("moved aside to " + copy)) << log.text();
    // Ten copies exist after round 10, so each later round drops one: round 11 the plain ".bad",
    // round 12 ".bad.2". Copies 3 to 12 remain.
    if (round > 10) {
      std::string dropped =
          round == 11 ? path + ".bad" : path + ".bad." + std::to_string(round - 10);
      EXPECT_TRUE(log.contains("removed the oldest kept copy " + dropped)) << log.text();
    }
  }
  // Ten copies at most, the newest ones, each with its own bytes.
  std::vector<std::string> expected;
  for (int round = 3; round <= 12; ++round) {
    std::string name = std::string(kName) + ".bad." + std::to_string(round);
    expected.push_back(name);
    EXPECT_EQ(slurp(dir.file(name)), "garbage " + std::to_string(round));
  }
  // others() sorts as text, where ".bad.10" comes before ".bad.3".
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(others(dir), expected);
}

TEST(IniStoreOddFiles, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextOpen) {
  test::TempDir dir;
  std::string path = dir.file(kName);
  spit(path, kGood);
  // The first two leftovers match the save's own naming and must go, even the empty one. The next
  // two must stay: one has a longer ending than six characters, the other belongs to a different
  // file name.
  spit(path + ".tmpAb12Cd", "[Stats]\nMon");
  spit(path + ".tmpZZZZZZ", "");
  spit(path + ".tmpnotes.txt", "not ours");
  spit(dir.file("other.ini.tmpAb12Cd"), "not ours");
  LogCapture log;
  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  EXPECT_TRUE(log.contains("removed " + path + ".tmpAb12Cd")) << log.text();
  EXPECT_EQ(others(dir), (std::vector<std::string>{"other.ini.tmpAb12Cd",
                                                   std::string(kName) + ".tmpnotes.txt"}));
  EXPECT_EQ(ini.read_real("Stats", "Money", 0), 1234);
}

// With every descriptor in use, the open fails: the access uses defaults and changes nothing.
TEST(IniStoreOddFiles, TooManyOpenFilesLeavesTheFileAlone) {
  test::TempDir dir;
  std::string path = dir.file(kName);
  spit(path, kGood);
  // The lowered limit would break the rest of the test program, so it is set in a child process.
  // The child leaves through _exit, which skips the TempDir destructor and keeps the folder for
  // the parent's checks.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // dup returns the lowest unused descriptor. The limit is one above the highest number allowed,
    // so if 5 is free, a limit of 5 makes every new open fail while 0 to 4 keep working.
    int lowest_free = ::dup(0);
    ::close(lowest_free);
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(lowest_free);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(10);
    std::string lines;
    // Collects messages in memory, which needs no descriptor.
    set_log_sink([&](LogLevel, std::string_view, std::string_view text) {
      lines.append(text).push_back('\n');
    });
    // A failed EXPECT in the child would not reach the parent, so each check sets its own bit in
    // the exit status: 5 means both open and close claimed success.
    int code = 0;
    {
      IniStore ini;
      if (ini.open(path)) code |= 1;  // a store that cannot save says so
      if (ini.read_real("Stats", "Money", 500) != 500) code |= 2;
      ini.write_real("Stats", "Money", 9);
      ini.write_real("Stats", "Name", 9);
      if (ini.close()) code |= 4;
    }
    auto count = [&](std::string_view needle) {
      int n = 0;
      for (auto p = lines.find(needle); p != std::string::npos; p = lines.find(needle, p + 1)) ++n;
      return n;
    };
    if (count("Too many open files") < 1) code |= 8;
    // Two writes are lost but the log must say so only once per open.
    if (count("dropped") != 1) code |= 16;
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit status means something only after a normal exit; a crashed child fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(path), kGood);
  EXPECT_EQ(others(dir), std::vector<std::string>{});
}

TEST(IniStoreWriter, NamesTheLoaderWouldReadOtherwiseAreRefused) {
  test::TempDir dir;
  std::string path = dir.file(kName);
  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  LogCapture log;
  // Each name is tried as a key and as a section. Written out, it would split the line, turn it
  // into a comment or a header, or come back as a different name.
  for (std::string_view bad : {"\xEF\xBB\xBFMoney", "Mo\rney", "Mo\nney", ";Money", "#Money",
                               " Money", "Money ", "", "a=b", "[x", "x]"}) {
    ini.write_string("Stats", bad, "1");
    ini.write_string(bad, "Money", "1");
  }
  // With every write refused there is nothing to save, which counts as success and must not create
  // a file.
  EXPECT_EQ(ini.close(), true);
  EXPECT_FALSE(fs::exists(path)) << slurp(path);
  EXPECT_TRUE(log.contains("bad section or key name")) << log.text();
}

TEST(IniStoreWriter, BytesTheLoaderWouldSetAsideNeverReplaceTheFile) {
  test::TempDir dir;
  std::string path = dir.file(kName);
  spit(path, kGood);
  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  // The value alone is over the 1 MiB that the loader accepts, so saving it would cost the player
  // the whole file at the next open.
  ini.write_string("Stats", "Name", std::string((1 << 20) + 1, 'n'));
  // Starts after the write, so the message must come from close.
  LogCapture log;
  EXPECT_FALSE(ini.close());
  EXPECT_TRUE(log.contains("not saved")) << log.text();
  EXPECT_EQ(slurp(path), kGood);
  // The failed save must leave no temporary file behind either.
  EXPECT_EQ(others(dir), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv
