// tools/scripts/fight_energy.input against the computer's fighter 1 on Easy, seed 1: fighter 1
// charges, fires three blasts, casts its beam into the computer's and wins the duel with Z.
// Played in-process frame by frame as the binary plays it, then by the binary itself, whose
// dump must end where the in-process run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/frame_driver.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/projectile.h"
#include "qv_sprite_ids.h"
#include "tests/support/files.h"
#include "tests/support/game_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

constexpr int kSeed = 1, kLevel = 1, kFrames = 700;
const std::string kScript = std::string(QV_SOURCE_DIR) + "/tools/scripts/fight_energy.input";

// What the script has made happen so far, frame by frame (-1: not yet).
struct EnergyPlay {
  double most_energy = 0;  // before the cast
  int shots = 0;           // times the player's fighter took its shooting pose
  int cast = -1;           // the player's cast state appears
  int duel = -1;           // both skills duelling
  int won = -1;            // the computer's skill gone, ours still out and free
  int skill_hit = -1;      // the computer's fighter hurt by our beam
  double hp_before_hit = 0, hp_after_hit = 0;
};

TEST(EnergyScript, ChargesFiresCastsAndWinsTheBeamDuelAgainstTheComputer) {
  HeadlessGame f;
  f.set_seed(kSeed);
  CliOptions options;
  options.fight = FightRequest{1, 1, "rm_map_1", kLevel};
  FrameDriver driver(options, InputScript::load(kScript));
  f.start();
  World& w = f.w();
  EnergyPlay play;
  bool was_shooting = false;
  double pchp_before = 0;
  for (int n = 1; n <= kFrames; ++n) {
    ASSERT_EQ(driver.before_frame(f.game), FrameDriver::Next::Run);
    w.step_frame();
    const Instance* p1 = w.first(obj::o_parent_p1);
    if (!p1) continue;  // still in the menu
    // A blast fired point-blank hits in its own first frame: count the shooting poses.
    const bool shooting = p1->sprite_index == spr::s_arvel_shoot;
    if (shooting && !was_shooting) ++play.shots;
    was_shooting = shooting;
    if (play.cast < 0) play.most_energy = std::max(play.most_energy, f.g().p1ki);
    if (play.cast < 0 && p1->type == obj::o_p1_skill1_cast) play.cast = n;
    auto* ours = w.behaviour_of<SkillState>(w.first(obj::o_p1_skill1));
    auto* theirs = w.behaviour_of<SkillState>(w.first(obj::o_pc_skill1));
    if (play.duel < 0 && ours && theirs && ours->duel == 1 && theirs->duel == 1) play.duel = n;
    if (play.duel > 0 && play.won < 0 && ours && !theirs && ours->duel == 0) play.won = n;
    if (play.won > 0 && play.skill_hit < 0 && f.g().pchp < pchp_before) {
      play.skill_hit = n;
      play.hp_before_hit = pchp_before;
      play.hp_after_hit = f.g().pchp;
    }
    pchp_before = f.g().pchp;
  }
  EXPECT_GE(play.most_energy, f.g().p1skill1cost) << "charged enough for the skill";
  EXPECT_EQ(play.shots, 3) << "three blasts";
  EXPECT_GT(play.cast, 0) << "the skill was cast";
  ASSERT_GT(play.duel, play.cast) << "the computer cast into our beam";
  ASSERT_GT(play.won, play.duel) << "the computer's beam lost the duel";
  EXPECT_LT(play.won - play.duel, 30) << "a few Z presses decide it";
  ASSERT_GT(play.skill_hit, play.won) << "our beam goes on into the computer's fighter";
  EXPECT_DOUBLE_EQ(play.hp_before_hit - play.hp_after_hit, f.g().p1skill1dmg);
  const double final_pchp = f.g().pchp;

  // The binary with the same flags ends in the same state.
  const TempDir tmp;
  const std::filesystem::path& dir = tmp.path();
  const std::string dump = (dir / "end.json").string();
  const ProcessResult r =
      run_process({game_binary(), "--headless", "--fight", "1:1:rm_map_1:" + std::to_string(kLevel),
                   "--seed", std::to_string(kSeed), "--input", kScript, "--frames",
                   std::to_string(kFrames), "--save-dir", dir.string(), "--dump", dump});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_DOUBLE_EQ(dump_number(read_file(dump), "pchp"), final_pchp);
}

}  // namespace
}  // namespace qv::test
