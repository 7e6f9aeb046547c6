// The INI store: round trips, reads that create nothing, injection, atomic saves, bad files.
#include "engine/ini/ini_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/log.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// A file that cannot be opened gives an empty string, just as an empty file does, so tests that
// need the difference also ask exists(). Binary mode keeps line ends and zero bytes as they are on
// disk.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The length comes from the view, so zero bytes inside it are written too. An older file is
// truncated, and the stream closes on return, before a store opens the path.
void spit(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(IniNumberFormat, WholeNumbersWithoutDecimalsOthersShortest) {
  // Minus zero has to lose its sign. 123456789012 has twelve digits, where a six-digit format
  // would give 1.23457e+11.
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0"},       {-0.0, "0"},  {1, "1"},     {1053, "1053"},
               {-7, "-7"},     {2.5, "2.5"}, {0.1, "0.1"}, {123456789012.0, "123456789012"},
               {1e21, "1e+21"}};
  for (const Case& c : cases) EXPECT_EQ(format_ini_number(c.value), c.text) << c.value;
  // The text must parse back to exactly the same double, not a near one. 4503599627370497 is 2^52
  // + 1, where neighbouring doubles lie 1 apart, so a single lost digit gives another number.
  for (double v : {1.0 / 3, 2.0 / 3 * 1e-9, 1e300, 4503599627370497.0}) {
    EXPECT_EQ(std::stod(format_ini_number(v)), v) << format_ini_number(v);
  }
}

TEST(IniStore, ValuesRoundTripThroughTheFile) {
  test::TempDir dir;
  std::string path = dir.file("quarvexgame.ini");
  const double numbers[] = {0, 1053, 2.5, 987654321012.0, -3, 1.0 / 3};
  // '#', ';' and '=' carry meaning in INI syntax and must survive inside a value. The last text is
  // empty, which has to stay distinct from an absent key.
  const std::string texts[] = {"Nameless", "Ñandú #1; a=b", "ünï 中文 =#;", ""};
  {
    // The inner block ends this store before the second one opens the same path, so the values
    // checked below come from the file.
    IniStore ini;
    ASSERT_TRUE(ini.open(path));
    for (std::size_t i = 0; i < std::size(numbers); ++i)
      ini.write_real("Stats", "n" + std::to_string(i), numbers[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i)
      ini.write_string("Texts", "t" + std::to_string(i), texts[i]);
    ini.write_real("Stats", "Money", 500);
    ini.write_real("Stats", "Money", 1053);  // overwrite keeps one key
    ASSERT_TRUE(ini.close());
  }
  std::string file = slurp(path);
  EXPECT_NE(file.find("Money = 1053\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("1053.0"), std::string::npos) << file;
  EXPECT_NE(file.find("n2 = 2.5\n"), std::string::npos) << file;

  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  // The defaults -99 and "?" are not among the written values, so a lost key cannot pass as a
  // match.
  for (std::size_t i = 0; i < std::size(numbers); ++i)
    EXPECT_EQ(ini.read_real("Stats", "n" + std::to_string(i), -99), numbers[i]) << i;
  for (std::size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(ini.read_string("Texts", "t" + std::to_string(i), "?"), texts[i]) << i;
  EXPECT_EQ(ini.read_real("Stats", "Money", 0), 1053);
  // Names are kept as written: another case is another key.
  EXPECT_EQ(ini.read_real("stats", "money", -1), -1);
  // Numbers read as text give their written form; texts that are no number give the default.
  EXPECT_EQ(ini.read_string("Stats", "Money", ""), "1053");
  // t0 holds "Nameless" and t3 the empty text. Both keys exist, so the default comes from text
  // that does not parse, not from a missing key.
  EXPECT_EQ(ini.read_real("Texts", "t0", 500), 500);
  EXPECT_EQ(ini.read_real("Texts", "t3", 500), 500);
  EXPECT_TRUE(ini.close());
}

TEST(IniStore, ValuesThatAreNoNumberReadAsTheDefault) {
  test::TempDir dir;
  std::string path = dir.file("q.ini");
  // Lenient parsers accept many of these: strtod alone would read 12abc as 12, 0x10 as 16, and nan
  // and inf as such. Blanks around the 42 are no part of the value.
  spit(path, "[Stats]\na = abc\nb = 12abc\nc = nan\nd = inf\ne = 1,5\nf = 0x10\ng =  42 \n");
  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  for (const char* key : {"a", "b", "c", "d", "e", "f"})
    EXPECT_EQ(ini.read_real("Stats", key, 7), 7) << key;
  EXPECT_EQ(ini.read_real("Stats", "g", 7), 42);
}

TEST(IniStore, ReadsCreateNothing) {
  test::TempDir dir;
  std::string path = dir.file("q.ini");
  {
    IniStore ini;
    ASSERT_TRUE(ini.open(path));
    // Each read returns its default without storing it. The close then has nothing to save and
    // still reports success.
    EXPECT_EQ(ini.read_real("Stats", "Money", 500), 500);
    EXPECT_EQ(ini.read_string("Stats", "Name", "Nameless"), "Nameless");
    EXPECT_TRUE(ini.close());
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << "a close after reads alone wrote a file";

  {
    IniStore ini;
    ASSERT_TRUE(ini.open(path));
    ini.write_real("Chars", "1", 1);
    // One read misses a key in a section that exists, the other misses the whole section. The
    // comparison of the full file below would also catch an empty [Server] header.
    EXPECT_EQ(ini.read_real("Chars", "2", 0), 0);
    EXPECT_EQ(ini.read_real("Server", "bossdeaths", 0), 0);
    EXPECT_TRUE(ini.close());
  }
  EXPECT_EQ(slurp(path), "[Chars]\n1 = 1\n");
}

TEST(IniStore, ALineBreakInATextCannotAddAKey) {
  test::TempDir dir;
  std::string path = dir.file("q.ini");
  {
    IniStore ini;
    ASSERT_TRUE(ini.open(path));
    // Written raw, this would load as a Money key in [Stats] and a new [Chars] section. The line
    // break characters are dropped, not replaced, so the pieces join up as "BoMoney =
    // 999999[Chars]7 = 1".
    ini.write_string("Stats", "Name", "Bo\nMoney = 999999\r\n[Chars]\n7 = 1\n");
    // The explicit length of 3 carries the zero byte along; a plain literal would end at "a".
    ini.write_string("Stats", "Other", std::string_view("a\0b", 3));
    ASSERT_TRUE(ini.close());
  }
  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  EXPECT_EQ(ini.read_real("Stats", "Money", 500), 500);
  EXPECT_EQ(ini.read_real("Chars", "7", 0), 0);
  EXPECT_EQ(ini.read_string("Stats", "Name", ""), "BoMoney = 999999[Chars]7 = 1");
  EXPECT_EQ(ini.read_string("Stats", "Other", ""), "ab");
}

TEST(IniStore, BadNamesAndNumbersAreRefusedWithALogLine) {
  test::TempDir dir;
  IniStore ini;
  ASSERT_TRUE(ini.open(dir.file("q.ini")));
  LogCapture log;
  ini.write_real("Stats", "Money", std::nan(""));
  ini.write_real("Stats", "Money", INFINITY);
  // The ']' would end the header early and the line break would start a second section.
  ini.write_string("Stats]\n[X", "k", "v");
  // A key with '=' could not be read back, since the line would split at its first '='.
  ini.write_string("Stats", "k=v", "v");
  // The bytes 0xff and 0xfe occur in no valid UTF-8 text.
  ini.write_string("Stats", "Name", "\xff\xfe");
  EXPECT_EQ(ini.read_real("Stats", "Money", 5), 5);
  EXPECT_EQ(ini.read_string("Stats", "Name", "none"), "none");
  EXPECT_TRUE(log.contains("non-finite")) << log.text();
  EXPECT_TRUE(log.contains("bad section or key name")) << log.text();
  EXPECT_TRUE(log.contains("not valid UTF-8")) << log.text();
  EXPECT_TRUE(ini.close());
  // A refused write does not count as a change: the close above succeeds, yet no file appears.
  EXPECT_FALSE(std::filesystem::exists(dir.file("q.ini")));
}

TEST(IniStore, OneFileOpenAtATime) {
  test::TempDir dir;
  IniStore ini;
  EXPECT_FALSE(ini.is_open());
  // Closing with nothing open reports false, unlike closing an open store that has nothing to
  // save.
  EXPECT_FALSE(ini.close());
  ASSERT_TRUE(ini.open(dir.file("a.ini")));
  ini.write_real("S", "k", 1);
  LogCapture log;
  // The refusal must come before the store touches its state, or the pending k = 1 for a.ini would
  // be lost or saved to b.ini.
  EXPECT_FALSE(ini.open(dir.file("b.ini")));
  EXPECT_TRUE(log.contains("still open"));
  EXPECT_EQ(ini.read_real("S", "k", 0), 1);  // the first file stays open and untouched
  EXPECT_TRUE(ini.close());
  EXPECT_TRUE(std::filesystem::exists(dir.file("a.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("b.ini")));
}

TEST(IniStore, PythonConfigparserReadsTheSameValues) {
  if (std::system("python3 -c 'import configparser' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3 is not available";
  test::TempDir dir;
  std::string path = dir.file("quarvexgame.ini");
  {
    IniStore ini;
    ASSERT_TRUE(ini.open(path));
    ini.write_real("Stats", "Money", 123456789);
    // '#', ';', a second '=' and '%' each trip some INI reader. The '%' is why the script turns
    // interpolation off: configparser would otherwise fail on it.
    ini.write_string("Stats", "Name", "Zoë #1; x=y 100%");
    ini.write_real("Settings", "difficulty", 2);
    ini.write_real("Settings", "ratio", 2.5);
    for (int i = 1; i <= 44; ++i) ini.write_real("Chars", std::to_string(i), i % 2);
    ini.write_string("Server", "lastkillname", "");
    ASSERT_TRUE(ini.close());
  }
  // The script prints section/key=value lines, sorted, as a real INI reader sees them.
  std::string script = dir.file("read.py");
  // configparser lowercases keys by default; optionxform = str keeps their case, as the store
  // does. The output goes out as UTF-8 bytes, so the locale's encoding cannot alter the non-ASCII
  // name.
  spit(script,
       "import configparser, sys\n"
       "p = configparser.ConfigParser(interpolation=None)\n"
       "p.optionxform = str\n"
       "with open(sys.argv[1], encoding='utf-8') as f: p.read_file(f)\n"
       "out = sorted(s + '/' + k + '=' + v for s in p.sections() for k, v in p[s].items())\n"
       "sys.stdout.buffer.write(('\\n'.join(out) + '\\n').encode('utf-8'))\n");
  std::string out_path = dir.file("out.txt");
  ASSERT_EQ(std::system(("python3 " + script + " " + path + " > " + out_path).c_str()), 0);

  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  std::istringstream lines(slurp(out_path));
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    // The first '=' ends the key, so later ones stay in the value: "Stats/Name=Zoë #1; x=y 100%"
    // splits into Stats, Name and "Zoë #1; x=y 100%".
    auto slash = line.find('/'), eq = line.find('=');
    ASSERT_TRUE(slash != std::string::npos && eq != std::string::npos) << line;
    std::string section = line.substr(0, slash), key = line.substr(slash + 1, eq - slash - 1);
    // The "<absent>" default tells a missing key from lastkillname, whose value is empty.
    EXPECT_EQ(ini.read_string(section, key, "<absent>"), line.substr(eq + 1)) << line;
    ++count;
  }
  // Two keys in Stats, two in Settings, 44 in Chars and one in Server. Without the count, an empty
  // output would pass the loop unchecked.
  EXPECT_EQ(count, 2 + 2 + 44 + 1);
  EXPECT_EQ(ini.read_real("Stats", "Money", 0), 123456789);
  EXPECT_EQ(ini.read_real("Settings", "ratio", 0), 2.5);
}

// A child saves in a loop, each save holding one generation in every key; it is killed at
// several moments. The file must then hold one generation whole, never a mix or a cut.
TEST(IniStore, AKilledWriteLeavesTheOldFileOrTheNewOneWhole) {
  test::TempDir dir;
  std::string path = dir.file("quarvexgame.ini");
  // With 400 texts of at least 52 bytes each save writes over 20 KB, which gives a kill a real
  // chance to land in the middle of one.
  constexpr int kKeys = 400;
  // Rounds share one path, so a later child starts from whatever the last kill left. The delay
  // before the kill grows from 20 ms in round 0 to 55 ms in round 5.
  for (int round = 0; round < 6; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not fall through into the parent's checks. It leaves by _exit, which runs no
    // destructors or exit handlers, or by the kill.
    if (child == 0) {
      for (long gen = 1;; ++gen) {
        IniStore ini;
        if (!ini.open(path)) ::_exit(2);
        for (int k = 0; k < kKeys; ++k) {
          ini.write_string("Data", "k" + std::to_string(k),
                           "generation " + std::to_string(gen) + std::string(40, 'x'));
        }
        ini.write_real("Data", "count", kKeys);
        if (!ini.close()) ::_exit(3);
      }
    }
    ::usleep(static_cast<useconds_t>(20000 + round * 7000));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting reaps the child, so no writer is alive while the file is inspected. A normal exit
    // means that open (code 2) or close (code 3) failed in the child.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;

    if (!std::filesystem::exists(path)) continue;  // killed before its first save
    LogCapture log;
    IniStore ini;
    ASSERT_TRUE(ini.open(path));
    // open() also succeeds on a damaged file, which it moves aside, so the log has to be asked as
    // well.
    EXPECT_FALSE(log.contains("unreadable")) << log.text();
    // count is written after all the texts; with a default of -1, a file without it fails here.
    ASSERT_EQ(ini.read_real("Data", "count", -1), kKeys) << "round " << round;
    std::string first = ini.read_string("Data", "k0", "");
    ASSERT_NE(first, "");
    for (int k = 1; k < kKeys; ++k)
      ASSERT_EQ(ini.read_string("Data", "k" + std::to_string(k), ""), first) << k;
    ini.close();
  }
}

TEST(IniStore, AnUnreadableFileIsSetAsideAndDefaultsFollow) {
  struct Case {
    const char* name;
    // A std::string because the first case holds a zero byte: 8 bytes for the header line, 9 for
    // the key line and the zero make its length of 18.
    std::string bytes;
  } cases[] = {{"nul byte", std::string("[Stats]\nMoney = 9\0\x01", 18)},
               {"invalid utf-8", "[Stats]\nName = \xc3\x28\n"},
               {"only garbage lines", "[Stats]\nthis is not ini\nnor this\n"},
               {"binary", "\x89PNG\r\n\x1a\n\xff\xd8"}};
  for (const Case& c : cases) {
    test::TempDir dir;
    std::string path = dir.file("quarvexgame.ini");
    spit(path, c.bytes);
    LogCapture log;
    IniStore ini;
    ASSERT_TRUE(ini.open(path)) << c.name;
    EXPECT_TRUE(log.contains("moved aside to " + path + ".bad")) << c.name << ": " << log.text();
    // Nothing is salvaged: the first case does contain "Money = 9", yet the default comes back.
    EXPECT_EQ(ini.read_real("Stats", "Money", 500), 500) << c.name;
    EXPECT_EQ(slurp(path + ".bad"), c.bytes) << c.name;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    ini.write_real("Chars", "1", 1);
    EXPECT_TRUE(ini.close());
    // The next save starts from an empty store, so nothing of the bad file returns.
    EXPECT_EQ(slurp(path), "[Chars]\n1 = 1\n") << c.name;
  }
}

TEST(IniStore, AFailedSaveSaysSoAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  std::string path = dir.file("q.ini");
  spit(path, "[Stats]\nMoney = 10\n");
  IniStore ini;
  ASSERT_TRUE(ini.open(path));
  // A pending change is needed, since a close without one writes nothing and could not fail.
  ini.write_real("Stats", "Money", 20);
  // Something else takes the file's place; the rename over it must fail, even for root.
  std::filesystem::remove(path);
  // A file cannot be renamed over a directory, whatever the rights of the user running the test.
  std::filesystem::create_directories(path + "/inside");
  LogCapture log;
  EXPECT_FALSE(ini.close());
  EXPECT_TRUE(log.contains("cannot save")) << log.text();
  EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
  // The iterator does not descend, so the one entry expected is the q.ini directory itself.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// Environment variables belong to the whole process, so changes made here would reach later tests.
// TearDown puts both back even after a failed assertion.
class SaveDirTest : public ::testing::Test {
 protected:
  void SetUp() override { save("XDG_DATA_HOME", xdg_), save("HOME", home_); }
  void TearDown() override { restore("XDG_DATA_HOME", xdg_), restore("HOME", home_); }
  // The slot stays empty for an unset variable, which keeps "unset" apart from "set to an empty
  // text"; restore() relies on that.
  static void save(const char* name, std::optional<std::string>& slot) {
    if (const char* v = std::getenv(name)) slot = v;
  }
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot)
      ::setenv(name, slot->c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::optional<std::string> xdg_, home_;
  test::TempDir dir_;
};

TEST_F(SaveDirTest, FlagThenXdgThenHomeAndTheFolderIsMade) {
  ::setenv("XDG_DATA_HOME", dir_.file("xdg").c_str(), 1);
  ::setenv("HOME", dir_.file("home").c_str(), 1);
  // The flag wins while both variables are set, and its path is used as given, with no "quarvex"
  // folder added.
  EXPECT_EQ(resolve_save_dir(dir_.file("flag/deep")), dir_.file("flag/deep"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("flag/deep")));
  EXPECT_EQ(resolve_save_dir(""), dir_.file("xdg/quarvex"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("xdg/quarvex")));
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as XDG says
  EXPECT_EQ(resolve_save_dir(""), dir_.file("home/.local/share/quarvex"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(resolve_save_dir(""), dir_.file("home/.local/share/quarvex"));
}

TEST_F(SaveDirTest, EmptyWhenTheFolderCannotBeMade) {
  // A plain file stands where a parent folder is needed, so "plain/sub" cannot be made.
  spit(dir_.file("plain"), "x");
  LogCapture log;
  EXPECT_EQ(resolve_save_dir(dir_.file("plain") + "/sub"), "");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  // With no flag and neither variable set there is no base folder at all, which gives the same
  // empty result.
  EXPECT_EQ(resolve_save_dir(""), "");
  EXPECT_TRUE(log.contains("save folder")) << log.text();
}

}  // namespace
}  // namespace qv
