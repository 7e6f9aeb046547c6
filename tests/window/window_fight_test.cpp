// The scripted fight of tools/scripts/fight_chain.input played in a real window on a virtual
// X server: the same hits land as in the headless run.
#include <gtest/gtest.h>

#include "tests/support/files.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace qv {
namespace {

using test::dump_number;
using test::read_file;

TEST(WindowFight, TheScriptedChainLandsInTheWindowToo) {
  const char* bin = std::getenv("QV_GAME_BIN");
  if (!bin) GTEST_SKIP() << "QV_GAME_BIN is set by ctest";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  test::TempDir dir;
  auto f = [&](const char* name) { return dir.file(name); };
  const std::string script = std::string(QV_SOURCE_DIR) + "/tools/scripts/fight_chain.input";
  std::ofstream run(f("run.sh"));
  // The game runs from a script file, which spares its quoted arguments a second round of quoting
  // inside the xvfb-run command.
  run << "export SDL_AUDIODRIVER=dummy\n"
      << "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
      << "'" << bin << "' --save-dir '" << dir.path().string()
      << "' --mute --fight 1:1:rm_map_1:practice --input '" << script
      << "' --frames 380 --shot 365:'" << f("step4.png") << "' --dump '" << f("end.json")
      << "'; echo $? > '" << f("rc") << "'\n";
  // The buffered text must be on disk before sh reads it.
  run.close();
  const std::string cmd =
      "xvfb-run -a -s '-screen 0 1280x720x24' sh '" + f("run.sh") + "' 2>'" + f("stderr.txt") + "'";
  // The script ends with an echo, so this status covers xvfb-run and the shell. The game's own
  // exit code comes back through the rc file.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(f("stderr.txt"));
  ASSERT_EQ(read_file(f("rc")), "0\n") << read_file(f("stderr.txt"));
  const std::string json = read_file(f("end.json"));
  const double dmg = dump_number(json, "p1dmg");
  // The second fighter must have lost exactly four times p1dmg plus 50: with a p1dmg of 10, that
  // is 90 below its maximum.
  EXPECT_DOUBLE_EQ(dump_number(json, "pchp"), dump_number(json, "pcmaxhp") - (4 * dmg + 50));
  EXPECT_TRUE(std::filesystem::exists(f("step4.png")));
}

}  // namespace
}  // namespace qv
