// The game binary played from an input script as a person would: walk, jump, fly, land and
// punch through fighter 1's whole chain into the computer's fighter 1.
#include <gtest/gtest.h>

#include "tests/support/files.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

// Runs the game as a separate process and judges it by its exit code, the state it dumps at the
// end and its pictures.
TEST(PlayScript, TheWholeChainLandsOnTheComputersFighter) {
  const std::string game = game_binary();
  const TempDir tmp;
  const std::filesystem::path& dir = tmp.path();
  const std::string script = std::string(QV_SOURCE_DIR) + "/tools/scripts/fight_chain.input";
  const std::string dump = (dir / "end.json").string();
  // In practice at difficulty-free set-up the script gets 400 frames; the dump gives the state
  // after them.
  std::vector<std::string> argv{game,         "--headless", "--fight",  "1:1:rm_map_1:practice",
                                "--input",    script,       "--frames", "400",
                                "--save-dir", dir.string(), "--dump",   dump};
  for (const char* shot : {"265:fly", "310:step1", "365:step4"}) {
    std::string s = shot;
    argv.push_back("--shot");
    // Splits after the fourth character, so the frame number must have three digits: "265:fly"
    // becomes "265:" plus the path of fly.png.
    argv.push_back(s.substr(0, 4) + (dir / (s.substr(4) + ".png")).string());
  }
  const ProcessResult r = run_process(argv);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string json = read_file(dump);
  const double dmg = dump_number(json, "p1dmg");
  // A damage of 0 would make the life check below pass without a single hit.
  ASSERT_GT(dmg, 0) << json.substr(0, 400);
  // Four hits, the last with 50 on top: a damage of 100 would cost 450.
  EXPECT_DOUBLE_EQ(dump_number(json, "pchp"), dump_number(json, "pcmaxhp") - (3 * dmg + (dmg + 50)))
      << "three dash strikes and the teleport strike, each landed once";
  EXPECT_DOUBLE_EQ(dump_number(json, "p1hp"), dump_number(json, "p1maxhp"));
  EXPECT_NE(json.find("\"object\":\"o_p1_arvel\""), std::string::npos) << "back on its feet";
  // A size above 1000 bytes rules out an empty picture; what it shows is not compared.
  for (const char* png : {"fly.png", "step1.png", "step4.png"})
    EXPECT_GT(std::filesystem::file_size(dir / png), 1000u) << png;
}

}  // namespace
}  // namespace qv::test
