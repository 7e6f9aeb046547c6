// Melee, trade, block and push-apart between the two sides' state objects.
#include <gtest/gtest.h>

#include "core/effects/effect_types.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/projectile.h"
#include "core/globals.h"
#include "core/match/match_types.h"
#include "qv_sprite_ids.h"
#include "tests/support/energy_objects.h"
#include "tests/support/game_fixture.h"
#include "tests/support/neighbour_doubles.h"

namespace qv::test {
namespace {

constexpr double kArenaFloor = 540;

struct Strikers {
  FighterState* p;
  FighterState* c;
};

// Two live attacks touching on the floor: the player at 500 facing right, the computer at 510
// facing left. `p_first` decides which side's rule the engine runs first.
Strikers place_strikers(HeadlessGame& f, double p_dmg, double c_dmg, bool p_first) {
  World& w = f.w();
  auto make = [&](TypeId parent, double x, double facing, double dmg) {
    Instance* i = w.create(parent, x, 540);
    i->sprite_index = spr::s_arvel_stand;
    i->image_xscale = facing;
    auto* s = w.behaviour_of<FighterState>(i);
    s->hurtother = 1;
    s->dmg = dmg;
    s->hspdother = 4;
    s->vspdother = -1;
    s->cooldownother = 20;
    s->efecto = obj::o_ef_punch1;
    return s;
  };
  Strikers s{};
  if (p_first) {
    s.p = make(obj::o_parent_p1, 500, 1, p_dmg);
    s.c = make(obj::o_parent_pc, 510, -1, c_dmg);
  } else {
    s.c = make(obj::o_parent_pc, 510, -1, c_dmg);
    s.p = make(obj::o_parent_p1, 500, 1, p_dmg);
  }
  return s;
}

struct MeleeCase {
  double p_dmg;
  double coin;  // < 0.5 heads
  bool p_first;
};

class MeleeTable : public ::testing::TestWithParam<MeleeCase> {};

TEST_P(MeleeTable, ExactlyOneSideIsHurtWithTheAttackersKnockBackAndStun) {
  const MeleeCase& mc = GetParam();
  HeadlessGame f;
  f.start_arena();
  f.script_random({mc.coin, 0.0});
  place_strikers(f, mc.p_dmg, 30, mc.p_first);
  const double p1hp = f.g().p1hp, pchp = f.g().pchp;
  f.run(1);
  const int p_hurt = f.w().count(obj::o_p1_hurt), c_hurt = f.w().count(obj::o_pc_hurt);
  ASSERT_EQ(p_hurt + c_hurt, 1) << "never both, never neither";
  EXPECT_EQ(f.w().count(obj::o_parent_p1), 1);
  EXPECT_EQ(f.w().count(obj::o_parent_pc), 1);

  bool player_hurt;
  if (mc.p_dmg != 30) {
    player_hurt = mc.p_dmg < 30;
  } else {
    // The first rule's coin decides: the player's heads spends the computer's attack; the
    // computer's heads spends the player's.
    const bool heads = mc.coin < 0.5;
    player_hurt = mc.p_first ? !heads : heads;
  }
  EXPECT_EQ(p_hurt, player_hurt ? 1 : 0);
  Instance* hurt = f.w().first(player_hurt ? obj::o_p1_hurt : obj::o_pc_hurt);
  ASSERT_NE(hurt, nullptr);
  // 2 px higher, with the attacker's knock-back along its facing and its stun.
  EXPECT_DOUBLE_EQ(hurt->y, 538);
  EXPECT_DOUBLE_EQ(hurt->hspeed(), player_hurt ? -4 : 4);
  EXPECT_DOUBLE_EQ(hurt->vspeed(), -1);
  EXPECT_EQ(hurt->timer(0), 20);
  EXPECT_EQ(hurt->sprite_index, 13);
  if (player_hurt) {
    EXPECT_DOUBLE_EQ(f.g().p1hp, p1hp - 30);
    EXPECT_DOUBLE_EQ(f.g().pchp, pchp);
  } else {
    EXPECT_DOUBLE_EQ(f.g().pchp, pchp - mc.p_dmg);
    EXPECT_DOUBLE_EQ(f.g().p1hp, p1hp);
  }
  EXPECT_EQ(f.w().count(obj::o_ef_punch1), 1);
}

std::vector<MeleeCase> melee_cases() {
  std::vector<MeleeCase> cases;
  for (double dmg : {31.0, 29.0, 30.0})
    for (double coin : {0.1, 0.9})
      for (bool p_first : {true, false}) cases.push_back({dmg, coin, p_first});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(DamageCoinOrder, MeleeTable, ::testing::ValuesIn(melee_cases()),
                         [](const auto& info) {
                           const MeleeCase& c = info.param;
                           return "damage" + std::to_string(static_cast<int>(c.p_dmg)) +
                                  (c.coin < 0.5 ? "_heads" : "_tails") +
                                  (c.p_first ? "_player_first" : "_computer_first");
                         });

TEST(Melee, EqualDamageOverManyTrialsHurtsEachSideAboutHalfTheTime) {
  int player_hurt = 0;
  for (int trial = 0; trial < 100; ++trial) {
    HeadlessGame f;
    f.random.seed(static_cast<std::uint64_t>(trial) + 1);
    f.start_arena();
    place_strikers(f, 30, 30, trial % 2 == 0);
    f.run(1);
    ASSERT_EQ(f.w().count(obj::o_p1_hurt) + f.w().count(obj::o_pc_hurt), 1);
    player_hurt += f.w().count(obj::o_p1_hurt);
  }
  EXPECT_GT(player_hurt, 30);
  EXPECT_LT(player_hurt, 70);
}

// A downward knock-back is dropped for a victim on a floor; the sideways one stays.
TEST(Melee, ADownwardKnockBackIsZeroOnTheFloorAndKeptInTheAir) {
  for (double y : {kArenaFloor, kArenaFloor - 140}) {
    HeadlessGame f;
    f.start_arena();
    Strikers s = place_strikers(f, 0, 30, true);
    s.p->hurtother = 0;
    s.p->self().y = y;
    s.c->self().y = y;
    s.c->vspdother = 9;
    f.run(1);
    Instance* hurt = f.w().first(obj::o_p1_hurt);
    ASSERT_NE(hurt, nullptr) << y;
    EXPECT_DOUBLE_EQ(hurt->hspeed(), -4) << y;
    EXPECT_DOUBLE_EQ(hurt->vspeed(), y == kArenaFloor ? 0 : 9) << y;
  }
}

TEST(Melee, BlockingLosesNoLifeKeepsTheAttackLiveAndPushesBothApart) {
  HeadlessGame f;
  f.start_arena();
  Strikers s = place_strikers(f, 30, 30, true);
  s.p->hurtother = 0;
  s.p->block = 1;
  const double p1hp = f.g().p1hp;
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().p1hp, p1hp);
  EXPECT_EQ(f.w().count(obj::o_p1_hurt), 0);
  EXPECT_EQ(s.c->hit, 0) << "the attack stays live";
  EXPECT_DOUBLE_EQ(s.p->self().x, 497);
  EXPECT_DOUBLE_EQ(s.c->self().x, 511);
  EXPECT_TRUE(f.audio.history().empty()) << "no punch sound";
}

TEST(Melee, PushApartMovesOnlyIntoFreeSpace) {
  HeadlessGame f;
  f.start_arena();
  Strikers s = place_strikers(f, 30, 30, true);
  s.p->hurtother = 0;
  s.p->block = 1;
  // A wall right behind the player: the 3 px step to the left is not free.
  f.w().create(obj::o_floor, 88, 476);  // its right edge, 488, touches the player's box
  f.run(1);
  EXPECT_DOUBLE_EQ(s.p->self().x, 500);
}

TEST(Melee, OnlineThePlayersAttackOnTheRemoteFighterIsOnlySpent) {
  HeadlessGame f;
  f.start_arena();
  f.go_online();
  Strikers s = place_strikers(f, 30, 0, true);
  s.c->hurtother = 0;
  const double pchp = f.g().pchp;
  f.run(1);
  EXPECT_EQ(s.p->hit, 1);
  EXPECT_DOUBLE_EQ(f.g().pchp, pchp);
  EXPECT_EQ(f.w().count(obj::o_pc_hurt), 0);
  EXPECT_EQ(f.w().count(obj::o_ef_punch1), 1);
}

// Online the remote fighter's life is its own client's: the player's blast vanishes on it
// without sound or damage, and the player's skill passes through it unspent.
TEST(Melee, OnlineThePlayersBlastVanishesOnTheRemoteFighterAndItsSkillPasses) {
  HeadlessGame f;
  f.start_arena();
  f.go_online();
  Instance* remote = f.w().create(obj::o_online_player2, 500, kArenaFloor);
  Instance* caster = f.w().create(obj::o_parent_p1, 100, kArenaFloor);
  f.run(1);
  const double pchp = f.g().pchp;
  f.audio.clear_history();
  Instance* b = standing_blast(f, obj::o_p1_bola, 500, kArenaFloor - 20);
  const InstanceId blast_id = b->id;
  f.run(1);
  EXPECT_EQ(f.w().find(blast_id), nullptr);
  EXPECT_TRUE(f.audio.history().empty());
  SkillState* skill = flying_skill(f, obj::o_p1_skill1, 500, kArenaFloor - 26, *caster, 1, 375);
  Instance* shot = &skill->self();
  f.run(2);
  ASSERT_TRUE(shot->alive);
  EXPECT_EQ(skill->hit, 0);
  EXPECT_EQ(f.w().count(obj::o_hud_whitescreen), 0);
  EXPECT_DOUBLE_EQ(f.g().pchp, pchp);
  EXPECT_EQ(f.w().first(obj::o_parent_pc), remote);
}

// Online, whatever spends the partner's attack on this client (a trade it lost, or its hit on
// the player) arms its timer 11 for 15 frames, which makes it live again.
TEST(Melee, OnlineSpendingThePartnersAttackArmsItsTimer11For15Frames) {
  for (double p_dmg : {31.0, 0.0}) {
    HeadlessGame f;
    f.start_arena();
    f.go_online();
    Strikers s = place_strikers(f, p_dmg, 30, true);
    if (p_dmg == 0) s.p->hurtother = 0;
    f.run(1);
    EXPECT_EQ(s.c->hit, 1) << p_dmg;
    EXPECT_EQ(s.c->self().timer(11), 15) << p_dmg;
    EXPECT_EQ(f.w().count(obj::o_p1_hurt), p_dmg == 0 ? 1 : 0) << p_dmg;
  }
}

}  // namespace
}  // namespace qv::test
