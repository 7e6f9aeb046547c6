// The computer over whole fights: it stands in practice, keeps the family's invariants over a
// long soak at every level, and fights a scripted player to a knock-out at every level.
#include <gtest/gtest.h>

#include "core/fighter/fight_types.h"
#include "core/globals.h"
#include "core/match/match_types.h"
#include "tests/computer/computer_fixture.h"

namespace qv::test {
namespace {

TEST(Practice, In600FramesNoDecisionNoMoveYetTheFighterFalls) {
  ComputerArena a;
  a.f.g().practice = 1;
  a.f.g().pcdifficulty = 3;
  a.f.g().pchp = 0;  // not even the dead pose
  a.pc->y = 300;
  const double x = a.pc->x;
  const SpriteId pose = a.pc->sprite_index;
  for (int n = 0; n < 600; ++n) {
    a.f.w().input().key_event(key::kX, n % 30 < 15);  // a player who keeps charging
    a.f.run(1);
    MainObject& m = a.m();
    ASSERT_EQ(m.acc, 0) << n;
    for (double k :
         {m.lkey, m.rkey, m.ukey, m.dkey, m.kikey, m.punchkey, m.shoot, m.blockkey, m.skillkey})
      ASSERT_EQ(k, 0) << n;
    ASSERT_EQ(a.pc->x, x) << n;
    ASSERT_EQ(a.pc->sprite_index, pose) << n;
  }
  EXPECT_EQ(a.pc->timer(11), -1) << "the first decision ended without re-arming";
  EXPECT_FALSE(a.f.w().place_free(*a.pc, a.pc->x, a.pc->y + 1)) << "fell to the floor";
}

// A player who walks at the computer and punches, fires, charges, blocks and flies in turn.
void script_player(InputState& in, int n, double player_x, double pc_x) {
  const int phase = (n / 40) % 6;
  const bool toward_right = pc_x > player_x;
  in.key_event(key::kRight, phase == 0 && toward_right);
  in.key_event(key::kLeft, phase == 0 && !toward_right);
  in.key_event(key::kZ, phase == 1 && n % 8 == 0);
  in.key_event(key::kC, phase == 2 && n % 10 == 0);
  in.key_event(key::kX, phase == 3);
  in.key_event(key::kA, phase == 4);
  in.key_event(key::kUp, phase == 5 && n % 6 < 2);
  in.key_event(key::kDown, phase == 0 && n % 80 > 60);
}

bool in_map_room(HeadlessGame& f) {
  return f.room().rfind("rm_map_", 0) == 0 && f.w().exists(obj::o_control);
}

class EachLevel : public ::testing::TestWithParam<int> {};

TEST_P(EachLevel, Soak20000FramesKeepsOneStateObjectPerSideAndValuesInBounds) {
  const int level = GetParam();
  HeadlessGame f;
  f.start_fight("rm_map_1", level);
  int fights = 1, checked = 0;
  for (int n = 0; n < 20000; ++n) {
    Instance* p = f.w().first(obj::o_parent_p1);
    Instance* c = f.w().first(obj::o_parent_pc);
    script_player(f.w().input(), n, p ? p->x : 0, c ? c->x : 0);
    f.run(1);
    if (!in_map_room(f)) {
      if (f.room() == "rm_menu") {  // the fight is over: the next one
        ASSERT_TRUE(launch_fight(f.game, FightRequest{1, 1, "rm_map_1", level}));
        ++fights;
      }
      continue;
    }
    ++checked;
    Globals& g = f.g();
    ASSERT_EQ(f.w().count(obj::o_parent_p1), 1) << "frame " << n;
    ASSERT_EQ(f.w().count(obj::o_parent_pc), 1) << "frame " << n;
    ASSERT_LE(g.p1hp, g.p1maxhp) << n;
    ASSERT_LE(g.pchp, g.pcmaxhp) << n;
    // The controller caps before the fighters step, so one frame of charging may show above.
    ASSERT_GE(g.p1ki, 0) << n;
    ASSERT_LE(g.p1ki, g.p1maxki + 1) << n;
    ASSERT_GE(g.pcki, 0) << n;
    ASSERT_LE(g.pcki, g.pcmaxki + 1) << n;
    ASSERT_LT(f.w().all_instances().size(), 400u) << "instances pile up at frame " << n;
  }
  EXPECT_GT(checked, 10000);
  RecordProperty("fights", fights);
}

TEST_P(EachLevel, AScriptedPlayerAndTheComputerFightToAKnockOut) {
  const int level = GetParam();
  HeadlessGame f;
  f.start_fight("rm_map_1", level);
  // Short lives, so that a knock-out comes within a minute of play.
  f.g().p1maxhp = f.g().pcmaxhp = 300;
  bool knocked_out = false;
  for (int n = 0; n < 60 * 60 && !knocked_out; ++n) {
    Instance* p = f.w().first(obj::o_parent_p1);
    Instance* c = f.w().first(obj::o_parent_pc);
    script_player(f.w().input(), n, p ? p->x : 0, c ? c->x : 0);
    f.run(1);
    knocked_out = f.w().exists(obj::o_hud_txt_end);
  }
  ASSERT_TRUE(knocked_out) << "level " << level << ": player " << f.g().p1hp << ", computer "
                           << f.g().pchp;
  EXPECT_TRUE(f.g().p1hp <= 0 || f.g().pchp <= 0);
  EXPECT_LT(f.g().p1hp, f.g().p1maxhp) << "the computer fought back";
  RecordProperty("winner", f.g().pchp <= 0 ? "player" : "computer");
}

INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace qv::test
