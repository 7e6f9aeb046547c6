// The game binary's automation flags, run as a process.
#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/cli_options.h"
#include "engine/input_script.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// The frame a --dump was written in: the number after its "frame" key, -1 without one.
long long dump_frame(const std::string& json) {
  // The quotes and colon belong to the key, so the word frame inside another name does not match.
  // Parsing starts right behind the colon and stops at the first character that is no digit, so
  // "frame":10, gives 10.
  const std::string key = "\"frame\":";
  const auto at = json.find(key);
  if (at == std::string::npos) return -1;
  return std::strtoll(json.c_str() + at + key.size(), nullptr, 10);
}

// Runs the binary for a fixed number of frames and checks the dump's outer shape. The opening
// brace and bracket in the searched keys also pin the kind of value: globals must be an object and
// instances an array. The last frame run has the number 10, so the count and the frame number
// agree.
TEST(HeadlessRun, TenFramesWriteADumpWithTheStableKeys) {
  const test::TempDir tmp;
  const std::filesystem::path& dir = tmp.path();
  auto dump = dir / "out.json";
  std::string cmd = test::game_binary() + " --headless --frames 10 --save-dir " + dir.string() +
                    " --dump " + dump.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string json = test::read_file(dump);
  for (const char* key : {"\"room\":", "\"globals\":{", "\"instances\":["}) {
    EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
  }
  EXPECT_EQ(dump_frame(json), 10);
}

TEST(HeadlessRun, WithoutFramesItStopsAtTheLastFrameTheScriptNames) {
  const test::TempDir tmp;
  const std::filesystem::path& dir = tmp.path();
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the game opens it.
  std::ofstream(dir / "s.in") << "0 key down right\n37 key up right\n";
  std::string cmd = test::game_binary() + " --headless --input " + (dir / "s.in").string() +
                    " --save-dir " + dir.string() + " --dump " + (dir / "out.json").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // The frame of the last event still runs, so the dump carries 37 and not 36.
  EXPECT_EQ(dump_frame(test::read_file(dir / "out.json")), 37);
}

// The comment line counts too: the bad line is the second event but the third line, and an editor
// would show it as 3. The redirection is needed because popen captures standard output only, while
// errors may go to the other stream.
TEST(HeadlessRun, ABadInputScriptLineStopsTheGameAndNamesTheLine) {
  const test::TempDir tmp;
  const auto script = tmp.path() / "bad.in";
  std::ofstream(script) << "# comment\n0 key down z\n5 jump\n";
  std::string cmd =
      test::game_binary() + " --headless --frames 1 --input " + script.string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  // pclose waits for the process and gives its wait status, which is nonzero for an error exit as
  // well as for a death by signal.
  int rc = pclose(p);
  EXPECT_NE(rc, 0);
  EXPECT_NE(out.find(":3:"), std::string::npos) << out;
}

// Nine lines must give nine events, the quit among them. A carriage return left on a line would
// show up as part of the key name in "3 key up z" or as a text after the bare answer. The "#1"
// behind the name starts a comment, so the answer ends before it and loses its trailing space.
TEST(InputScript, ParsesEveryEventKindWithEitherLineEnding) {
  const std::string lines[] = {"0 key down z   # punch",
                               "3 key up z",
                               "4 tap 100 200",
                               "5 touch down 2 10 20",
                               "6 touch move 2 11 21",
                               "7 touch up 2",
                               "8 answer Ana María #1",
                               "9 answer",
                               "10 quit"};
  for (const char* ending : {"\n", "\r\n"}) {
    std::string text;
    for (const std::string& line : lines) text += line + ending;
    InputScript s = InputScript::parse(text, "t");
    ASSERT_EQ(s.events().size(), 9u) << "ending " << (ending[0] == '\r' ? "CRLF" : "LF");
    EXPECT_EQ(s.events()[0].code, key::kZ);
    EXPECT_EQ(s.events()[6].answer, std::optional<std::string>("Ana María"));
    EXPECT_FALSE(s.events()[7].answer.has_value()) << "answer alone closes a box";
    EXPECT_TRUE(s.quit_at(10));
    EXPECT_FALSE(s.quit_at(9));
  }
}

// The virtual key covers the square from 0,0 to 10,10, so a tap at 5,5 reads as the Z key. Each
// frame feeds the script first and samples afterwards, since pressed and released are the change
// from one sample to the next. The tap is down in frame 2 and up in frame 3, while the left key,
// which has no "up" line, stays held.
TEST(InputScript, ATapPressesInItsFrameAndReleasesInTheNext) {
  InputScript s = InputScript::parse("2 tap 5 5\n2 key down left\n", "t");
  InputState in;
  in.add_virtual_key(0, 0, 10, 10, key::kZ);
  s.feed(1, in);
  in.sample();
  EXPECT_FALSE(in.held(key::kZ));
  s.feed(2, in);
  in.sample();
  EXPECT_TRUE(in.pressed(key::kZ));
  EXPECT_TRUE(in.held(key::kLeft));
  s.feed(3, in);
  in.sample();
  EXPECT_TRUE(in.released(key::kZ));
  EXPECT_TRUE(in.held(key::kLeft));
}

// One fault a line: a frame that is no number or is negative, an unknown key, a missing
// coordinate, coordinates that are not finite, and a word left over after quit. The spellings nan
// and inf need a refusal of their own, because the standard number parsers accept them.
TEST(InputScript, BadLinesAreErrors) {
  for (const char* line : {"x key down z", "-1 key down z", "3 key down y", "3 tap 1",
                           "3 tap nan 5", "3 tap 5 inf", "3 touch down 1 -inf 2", "3 quit now"}) {
    EXPECT_THROW(InputScript::parse(line, "t"), std::runtime_error) << line;
  }
}

TEST(InputScript, ATapNeverTakesOverAScriptedFinger) {
  // The tap comes first, so a numbering of taps from 1000 by position would give it 1000.
  InputScript s =
      InputScript::parse("1 tap 5 5\n1 touch down 1000 5 5\n1 touch down -1 50 50\n", "t");
  // This is the smallest 32-bit int, so no lower id exists that a tap could use without meeting
  // the scripted finger.
  EXPECT_THROW(InputScript::parse("1 touch down -2147483648 5 5\n", "t"), std::runtime_error)
      << "an id with no room below it for taps";
  InputState in;
  in.add_virtual_key(0, 0, 10, 10, key::kZ);
  // Frame 1 puts three fingers down: the tap and finger 1000 on the key, finger -1 outside it at
  // 50,50. The tap lifts in frame 2. Had it shared the id 1000, that release would lift the
  // scripted finger too and Z would no longer be held; with its own id, two touches remain at the
  // end.
  for (long long f = 1; f <= 3; ++f) {
    s.feed(f, in);
    in.sample();
    if (f == 1) {
      EXPECT_EQ(in.touches_pressed().size(), 3u) << "the tap is a finger of its own";
    }
    EXPECT_TRUE(in.held(key::kZ)) << "frame " << f << ": the scripted finger stays down";
  }
  EXPECT_EQ(in.touches().size(), 2u);
}

// A frame the run can never reach is refused before the game starts: past --frames, or,
// when the script and shots alone set the run's length, far past every frame before it.
struct ReachCase {
  const char* script;
  long long frames;  // -1: no --frames
  std::vector<long long> shots;
  int bad_line;  // 0: accepted
};

TEST(InputScript, FramesTheRunCannotReachAreRefused) {
  const ReachCase cases[] = {
      // script                                   --frames  shots     bad line
      {"5 tap 1 1\n10 quit\n", 10, {}, 0},
      {"5 tap 1 1\n11 key down z\n", 10, {}, 2},
      {"0 key down z\n36000 key up z\n", -1, {}, 0},
      {"0 key down z\n36001 key up z\n", -1, {}, 2},
      {"100 tap 1 1\n36100 tap 1 1\n72100 quit\n", -1, {}, 0},
      {"70000 tap 1 1\n", -1, {40000}, 0},
      {"# a typo\n10 tap 1 1\n10000000 tap 1 1\n20 tap 2 2\n", -1, {15}, 3},
  };
  for (const ReachCase& c : cases) {
    InputScript s = InputScript::parse(c.script, "t.in");
    if (c.bad_line == 0) {
      EXPECT_NO_THROW(s.check_reachable(c.frames, c.shots)) << c.script;
      continue;
    }
    try {
      s.check_reachable(c.frames, c.shots);
      // Not fatal, so the remaining cases still run and the message tells which script got
      // through.
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("t.in:" + std::to_string(c.bad_line) + ":"),
                std::string::npos)
          << e.what();
    }
  }
}

// The order in the file does not matter: 12 wins although 40 is written first. The answer stays
// true from that frame on, so a caller that skips past 12 still stops, and without a quit line it
// is false for any frame.
TEST(InputScript, TheQuitIsTheEarliestOne) {
  InputScript s = InputScript::parse("40 quit\n3 tap 1 1\n12 quit\n", "t");
  EXPECT_FALSE(s.quit_at(11));
  EXPECT_TRUE(s.quit_at(12));
  EXPECT_TRUE(s.quit_at(500));
  EXPECT_FALSE(InputScript::parse("3 tap 1 1\n", "t").quit_at(1000000));
}

// The echoed line ends up in a terminal, where a raw escape sequence such as the one here could
// clear the screen. The control bytes must therefore appear as readable text like \x1b, and the
// 300 x's must be cut with dots.
TEST(InputScript, ABadLineIsEchoedShortAndWithoutControlBytes) {
  std::string line = "7 jump \x1b[2J\x01 " + std::string(300, 'x') + "\x07";
  try {
    InputScript::parse("0 tap 1 1\n" + line + "\n", "t");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("t:2:"), std::string::npos) << what;
    EXPECT_NE(what.find("7 jump \\x1b[2J\\x01 xxx"), std::string::npos) << what;
    // Line breaks count as control bytes here too, so the message has to be a single line. The
    // cast matters where char is signed: bytes from 0x80 up would be negative and pass for control
    // bytes.
    EXPECT_EQ(std::count_if(what.begin(), what.end(),
                            [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }),
              0);
    EXPECT_LT(what.size(), 220u) << "cut to 120 characters";
    EXPECT_NE(what.find("..."), std::string::npos);
  }
  try {
    // The bytes c3 b1 are the letter ñ in UTF-8. The pair c2 9b is well formed as well but encodes
    // U+009B, which some terminals take as the start of a control sequence, so valid UTF-8 alone
    // is not enough to be echoed. The byte ff never occurs in UTF-8.
    InputScript::parse("1 answr se\xc3\xb1or \xc2\x9b\xff\n", "t");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("se\xc3\xb1or \\xc2\\x9b\\xff"), std::string::npos)
        << "letters stay, C1 controls and stray bytes are escaped: " << e.what();
  }
}

// Unlike a key event, whose own frame still runs, a quit at 10 leaves 9 as the last frame. The
// second script jumps from frame 2 to 3600000, far over the allowed gap, and has to be refused
// with its file name and line.
TEST(HeadlessRun, QuitStopsBeforeItsFrameAndAnUnreachableFrameIsRefused) {
  const test::TempDir tmp;
  const std::filesystem::path& dir = tmp.path();
  std::ofstream(dir / "q.in") << "2 key down right\n10 quit\n";
  std::string cmd = test::game_binary() + " --headless --input " + (dir / "q.in").string() +
                    " --save-dir " + dir.string() + " --dump " + (dir / "out.json").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  EXPECT_EQ(dump_frame(test::read_file(dir / "out.json")), 9) << "frame 10 does not run";
  std::ofstream(dir / "far.in") << "2 key down right\n3600000 key up right\n";
  cmd = test::game_binary() + " --headless --input " + (dir / "far.in").string() + " --save-dir " +
        dir.string() + " 2>" + (dir / "err.txt").string();
  int rc = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code, so it is unpacked first; this also tells
  // a refusal with code 2 from a crash.
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2) << rc;
  EXPECT_NE(test::read_file(dir / "err.txt").find("far.in:2:"), std::string::npos)
      << test::read_file(dir / "err.txt");
}

// Arguments a new user might give that the game must refuse or report, each run as a process:
// it ends at once with its code, one line names the argument, its memory stays bounded, and
// it leaves nothing behind it should not. "{dir}" stands for the run's own folder, also its
// working folder and save folder.
struct BadRun {
  const char* what;
  std::vector<std::string> args;  // after --headless --save-dir {dir}
  // 2 for arguments refused before the game starts, 1 for an output that could not be written, 0
  // for a run that is accepted.
  int exit_code;                  //
  std::string named;              // what the one error line names; "": no error line
  std::vector<std::string> left;  // the folder's names afterwards, sorted
  std::string script = "";        // written to {dir}/s.in first when not empty
};

TEST(HeadlessRun, BadArgumentsEndAtOnceWithOneLineNamingThem) {
  // A run that gets as far as playing leaves its save file even when its shot or dump fails; a
  // refused one must not create it.
  const std::vector<std::string> saved = {"quarvexgame.ini"};
  // The large script is 4194292 + 8 + 8 = 4194308 bytes, four over 4 MiB. Its quit line lies
  // inside the first 4 MiB, so a reader that merely cut the file there would find a valid script
  // and accept it. The shot at 36011 is one past the script's last event at 10 plus 36000. Every
  // write to /dev/full fails as on a full disk, while opening it works. The empty --save-dir comes
  // after the good one that each run gets, so a repeated flag is checked too.
  const BadRun cases[] = {
      {"a device that never ends", {"--input", "/dev/zero"}, 2, "/dev/zero", {}},
      {"random bytes without end", {"--input", "/dev/urandom"}, 2, "/dev/urandom", {}},
      {"a script that is a folder", {"--input", "{dir}"}, 2, "{dir}: is a folder", {}},
      {"a script that is missing", {"--input", "{dir}/none.in"}, 2, "{dir}/none.in", {}},
      {"a script just over the bound",
       {"--input", "{dir}/s.in"},
       2,
       "{dir}/s.in: larger than 4 MiB",
       {"s.in"},
       std::string((4 << 20) - 12, '#') + "\n5 quit\n" + std::string(8, '#')},
      {"a shot far past everything", {"--shot", "99999999999:x.png"}, 2, "99999999999:x.png", {}},
      {"a shot past the gap from start-up", {"--shot", "36001:x.png"}, 2, "36001:x.png", {}},
      {"a shot past the gap from the script's last event",
       {"--input", "{dir}/s.in", "--shot", "36011:x.png"},
       2,
       "--shot 36011:x.png",
       {"s.in"},
       "10 tap 1 1\n"},
      {"a shot past --frames", {"--shot", "5:x.png", "--frames", "2"}, 2, "5:x.png", {}},
      {"a shot to a full disk", {"--frames", "1", "--shot", "1:/dev/full"}, 1, "/dev/full", saved},
      {"a shot into a missing folder",
       {"--frames", "1", "--shot", "1:{dir}/no/x.png"},
       1,
       "{dir}/no/x.png",
       saved},
      {"a dump to a full disk", {"--frames", "1", "--dump", "/dev/full"}, 1, "/dev/full", saved},
      {"a dump over a folder", {"--frames", "1", "--dump", "{dir}"}, 1, "write {dir}", saved},
      {"a display too large for memory",
       {"--display", "100000x100000", "--shot", "1:big.png"},
       2,
       "100000x100000",
       {}},
      {"a display one pixel too wide", {"--display", "4097x720"}, 2, "4097x720", {}},
      {"the largest display", {"--display", "4096x4096", "--frames", "1"}, 0, "", saved},
      {"a fight in no map room", {"--fight", "1:1:rm_nowhere"}, 2, "rm_nowhere", {}},
      {"an empty script name", {"--input", ""}, 2, "--input: the name is empty", {}},
      {"an empty save folder", {"--save-dir", ""}, 2, "--save-dir: the name is empty", {}},
  };
  // The sanitizers' own memory is no part of the bound: it is counted from a run that only
  // prints the usage.
  const long base_kb = test::run_process({test::game_binary(), "--help"}).peak_rss_kb;
  for (const BadRun& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    // Replaces every occurrence; 5 is the length of the placeholder. The search restarts at the
    // front each time, so it ends only because the folder's path does not contain the placeholder
    // itself.
    auto fill = [&](std::string s) {
      for (auto at = s.find("{dir}"); at != std::string::npos; at = s.find("{dir}"))
        s.replace(at, 5, dir.path().string());
      return s;
    };
    if (!c.script.empty()) std::ofstream(dir.file("s.in"), std::ios::binary) << c.script;
    std::vector<std::string> argv = {test::game_binary(), "--headless", "--save-dir",
                                     dir.path().string()};
    for (const std::string& a : c.args) argv.push_back(fill(a));
    // The last argument gives the working folder, so that a relative name like x.png would land
    // where the leftovers are counted, and the limit of one second, which stops a run that keeps
    // reading an endless device.
    test::ProcessResult run = test::run_process(argv, {}, {}, {dir.path().string(), 1.0});
    EXPECT_FALSE(run.killed) << "still running after a second";
    EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
    // The bound is 64 MiB over the usage run. A picture of 4096x4096 at four bytes a pixel is 64
    // MiB by itself, so the largest display would reach the bound if its run filled one.
    EXPECT_LT(run.peak_rss_kb - base_kb, 64 * 1024) << "KB resident";

    std::vector<std::string> errors;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      // Two forms count as an error line: the program's own prefix and an error entry of the log.
      // Both go into one list, so a fault reported once in each form fails the check for a single
      // line.
      if (line.starts_with("quarvex:") || line.starts_with("[error")) errors.push_back(line);
    }
    if (c.named.empty()) {
      EXPECT_TRUE(errors.empty()) << run.output;
    } else {
      EXPECT_EQ(errors.size(), 1u) << run.output;
      // The check above does not stop the test, so the list may be empty here and errors[0] would
      // be out of bounds.
      if (!errors.empty()) {
        EXPECT_NE(errors[0].find(fill(c.named)), std::string::npos) << errors[0];
      }
      if (c.exit_code == 2) {  // refused before start: that line alone, beside the data folder's
        // A second stream is needed because the first has been read to its end.
        std::istringstream all(run.output);
        int others = 0;
        for (std::string line; std::getline(all, line);) others += !line.starts_with("[info data]");
        EXPECT_EQ(others, 1) << run.output;
      }
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      left.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted to compare with the
    // expected list. Comparing the whole list also catches a stray temporary file.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
  }
}

// The fight text 1:3:rm_map_2:3 is split at the colons: the second field is pc, the third the room
// and the fourth the difficulty. The folder with a space must arrive whole, as one argument.
TEST(CliOptions, FlagsAndErrors) {
  const char* ok[] = {"quarvex",   "--headless", "--frames",   "20",
                      "--shot",    "5:/a.png",   "--fight",    "1:3:rm_map_2:3",
                      "--display", "2100x900",   "--data-dir", "/opt/qv data"};
  CliOptions o = parse_cli(12, ok);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.data_dir, "/opt/qv data");
  EXPECT_EQ(o.frames, 20);
  // Fatal, unlike the checks around it, because the next line indexes the list.
  ASSERT_EQ(o.shots.size(), 1u);
  EXPECT_EQ(o.shots[0].path, "/a.png");
  ASSERT_TRUE(o.fight);
  EXPECT_EQ(o.fight->pc, 3);
  EXPECT_EQ(o.fight->room, "rm_map_2");
  EXPECT_EQ(o.fight->difficulty, 3);
  EXPECT_EQ(o.display_w, 2100);
  // The faulty argument stands last in each row, so args.back() names it on failure. Shots count
  // frames from 1, which rules out 0 and -3, and "5:" has a frame but no file. The type is checked
  // as well: a bad flag throws std::invalid_argument, while a bad script line throws
  // std::runtime_error.
  const std::vector<std::vector<const char*>> bad = {{"quarvex", "--frames"},
                                                     {"quarvex", "--frames", "x"},
                                                     {"quarvex", "--data-dir"},
                                                     {"quarvex", "--fight", "0:1:r"},
                                                     {"quarvex", "--fight", "1:1:r:4"},
                                                     {"quarvex", "--lang", "de"},
                                                     {"quarvex", "--wat"},
                                                     {"quarvex", "--display", "12"},
                                                     {"quarvex", "--shot", "0:/tmp/a.png"},
                                                     {"quarvex", "--shot", "-3:/tmp/a.png"},
                                                     {"quarvex", "--shot", "5:"}};
  for (const auto& args : bad) {
    EXPECT_THROW(parse_cli(static_cast<int>(args.size()), args.data()), std::invalid_argument)
        << args.back();
  }
}

}  // namespace
}  // namespace qv
