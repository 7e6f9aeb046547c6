// What fighters do beyond their rows, in fighter order: fighter 9's colour flash, fighter 17's
// volley heard on the computer's side only, the volleys of 19 and 23 on a stunned or a busy
// victim, fighter 22's rush against a wall, the intros of fighters 27 and 28 and the display
// names of 27 to 29, the computer's chains of 31 and 34, fighter 35's heavy shot, and fighter
// 40's record as the boss event loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/fight_launch.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_registration.h"
#include "core/fighter/projectile.h"
#include "core/fighter_data.h"
#include "core/globals.h"
#include "core/match/match_types.h"
#include "roster/fighter_table.h"
#include "roster/roster.h"
#include "tests/support/energy_objects.h"
#include "tests/support/roster_checks.h"

namespace qv::test {
namespace {

constexpr TypeId kFlash = obj::own_object(9, 1);

// The alpha of each frame whose drawing inverted the view, in frame order.
struct FlashWatch {
  HeadlessGame f;
  std::vector<double> inverted_alphas;
  void run(int frames) {
    for (int n = 0; n < frames; ++n) {
      f.run(1);
      const std::vector<DrawCall>& calls = f.renderer.last();
      for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        const DrawCall& c = calls[i];
        if (c.kind != DrawCall::Blend || c.blend != BlendMode::Invert) continue;
        const DrawCall& rect = calls[i + 1];
        EXPECT_EQ(rect.kind, DrawCall::Rectangle);
        const View& v = f.w().view();
        EXPECT_DOUBLE_EQ(rect.x, v.x);
        EXPECT_DOUBLE_EQ(rect.x2, v.x + v.w) << "the whole view";
        inverted_alphas.push_back(rect.alpha);
      }
    }
  }
};

TEST(IstvarFlash, OneFlashPerTeleportStrikeInvertsTheViewInFifteenFramesAndOutlivesTheStep) {
  FlashWatch w;
  w.f.start_arena();
  scr_fighter_stats(w.f.game, 9, Side::Player);
  Instance* step = w.f.w().create(obj::combo_object(9, Side::Player, 3), 500, kRosterFloor);
  w.run(2);
  ASSERT_EQ(w.f.w().count(kFlash), 1);
  const Instance* flash = w.f.w().first(kFlash);
  EXPECT_DOUBLE_EQ(flash->x, 0);
  EXPECT_DOUBLE_EQ(flash->y, 0);
  w.f.w().destroy(*step);  // hurt or gone: the flash runs on
  w.run(30);
  EXPECT_EQ(w.f.w().count(kFlash), 0);
  const std::vector<double> rise_and_fall{0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6,
                                          1.4, 1.2, 1.0, 0.8, 0.6, 0.4, 0.2};
  ASSERT_EQ(w.inverted_alphas.size(), rise_and_fall.size()) << "fifteen inverted frames";
  for (std::size_t i = 0; i < rise_and_fall.size(); ++i)
    EXPECT_NEAR(w.inverted_alphas[i], std::min(rise_and_fall[i], 1.0), 1e-9)  // drawn at most 1
        << "frame " << i + 1;
}

// At the room's edge the strike cannot jump: it stays, but the sound, the flash and the dash
// still come, on either side.
TEST(IstvarFlash, AStrikeThatCannotJumpStillSoundsFlashesAndDashes) {
  for (Side side : kSides) {
    HeadlessGame f;
    f.start_arena();
    scr_fighter_stats(f.game, 9, side);
    const double facing = side == Side::Player ? 1 : -1;
    const double x = side == Side::Player ? 1570 : 30;  // 60 px ahead is outside the room
    Instance* step = f.w().create(obj::combo_object(9, side, 3), x, kRosterFloor);
    step->image_xscale = facing;
    f.run(1);
    EXPECT_DOUBLE_EQ(step->x, x + facing * 5) << "no jump, one frame of dash";
    EXPECT_DOUBLE_EQ(step->hspeed(), facing * 5);
    EXPECT_EQ(f.w().count(kFlash), 1);
    int tp = 0;
    for (const auto& p : f.audio.history()) tp += p.sound == snd::sn_tp;
    EXPECT_EQ(tp, 1);
  }
}

TEST(QuenvolVolley, OnlyTheComputersFifteenShotsAreHeard) {
  for (Side side : kSides) {
    HeadlessGame f;
    f.start_arena();
    scr_fighter_stats(f.game, 17, side);
    f.w().create(obj::main_object(1, other_side(side)), 1000, kRosterFloor);  // a target to fly at
    f.w().create(obj::combo_object(17, side, 5), 500, kRosterFloor);
    f.audio.clear_history();
    f.run(45);
    int shots = 0;
    for (const auto& p : f.audio.history()) shots += p.sound == snd::sn_bola;
    EXPECT_EQ(shots, side == Side::Computer ? 15 : 0) << "side " << side_number(side);
  }
}

// Fighter 19's fourth step knocks its victim sideways for 40 frames; the volley asked for after
// it lands a blast on the still stunned victim, whose new hurt state has no knock-back and the
// stun left over plus 5 frames.
TEST(SevrinVolley, ABlastOnTheStunnedVictimAddsFiveFramesToTheStunLeft) {
  HeadlessGame f;
  f.start_arena();
  f.g().pcdifficulty = 0;
  scr_fighter_stats(f.game, 19, Side::Player);
  f.w().create(obj::main_object(1, Side::Computer), 540, kRosterFloor)->image_xscale = -1;
  f.w().create(obj::combo_object(19, Side::Player, 4), 500, kRosterFloor);
  InstanceId first{};
  int first_at = 0, second_at = 0;
  for (int n = 1; n <= 60 && !second_at; ++n) {
    f.w().input().key_event(key::kZ, n == 8);  // inside step 4's window: the volley follows
    f.run(1);
    Instance* now = f.w().first(obj::o_parent_pc);
    if (now->type != obj::o_pc_hurt) continue;
    if (!first_at) {
      first = now->id;
      first_at = n;
      EXPECT_EQ(now->timer(0), 40);
      EXPECT_DOUBLE_EQ(now->hspeed(), 8);
      EXPECT_DOUBLE_EQ(now->vspeed(), 0);
    } else if (now->id != first) {
      second_at = n;
      EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::combo_object(19, Side::Player, 5));
      EXPECT_EQ(now->timer(0), 40 - (second_at - first_at) + 5);
      EXPECT_DOUBLE_EQ(now->hspeed(), 0);
      EXPECT_DOUBLE_EQ(now->vspeed(), 0);
    }
  }
  ASSERT_NE(first_at, 0) << "step 4 landed";
  ASSERT_NE(second_at, 0) << "a volley blast landed";
  EXPECT_LT(second_at - first_at, 40) << "while the first stun lasted";
}

// A rush that stays in contact (its opponent pinned against a wall) lands again at every
// clearing, each time a new hurt state with the rush's stun and knock-back, for exactly half
// the record's dmg: 17.5 of an odd 35. Then it reaches the wall itself and is pushed clear.
TEST(VandrelRush, VandrelsRushLandsAtEveryClearingWhileItKeepsContact) {
  HeadlessGame f;
  f.start_arena();
  f.g().pcdifficulty = 0;
  scr_fighter_stats(f.game, 22, Side::Player);
  f.g().p1dmg = 35;
  f.w().create(obj::o_floor, 542, kRosterFloor - 64);  // a wall right behind the opponent
  f.w().create(obj::main_object(1, Side::Computer), 530, kRosterFloor)->image_xscale = -1;
  const InstanceId rush =
      f.w().create(obj::combo_object(22, Side::Player, 4), 500, kRosterFloor)->id;
  std::vector<int> hits;
  InstanceId last{};
  double life = f.g().pchp;
  for (int n = 1; n <= 66 && f.w().find(rush); ++n) {
    f.run(1);
    Instance* now = f.w().first(obj::o_parent_pc);
    if (now->type != obj::o_pc_hurt || now->id == last) continue;
    last = now->id;
    hits.push_back(n);
    EXPECT_DOUBLE_EQ(life - f.g().pchp, 17.5) << "frame " << n;
    EXPECT_EQ(now->timer(0), 15) << "frame " << n;
    EXPECT_DOUBLE_EQ(now->hspeed(), 5) << "frame " << n;
    life = f.g().pchp;
  }
  EXPECT_EQ(hits, (std::vector<int>{2, 7, 12}));
}

// A blast stuns for the victim's own timer 0 + 5: fighter 23's volley, whose timer 0 still runs
// toward its first shot, and a main object inside its flight window are stunned longer than a
// dash strike past its first action, whose timer 0 is idle.
TEST(WextonVolley, ABlastStunsForTheVictimsOwnTimerZeroPlusFive) {
  struct Case {
    const char* what;
    TypeId type;
    int flight_window;  // frames armed on timer 0 as a released up key does; 0: none
    int stun;
  };
  const Case cases[] = {
      {"waiting volley", obj::combo_object(23, Side::Player, 5), 0, 14 + 5},
      {"dashing strike", obj::combo_object(23, Side::Player, 1), 0, -1 + 5},
      {"main object in its flight window", obj::main_object(23, Side::Player), 12, 11 + 5},
      {"idle main object", obj::main_object(23, Side::Player), 0, -1 + 5},
  };
  for (const Case& c : cases) {
    HeadlessGame f;
    f.start_arena();
    scr_fighter_stats(f.game, 23, Side::Player);
    Instance* me = f.w().create(c.type, 500, kRosterFloor);
    if (c.flight_window > 0) me->set_timer(0, c.flight_window);
    standing_blast(f, obj::o_pc_bola, 500, kRosterFloor - 26);
    f.run(1);
    Instance* now = f.w().first(obj::o_parent_p1);
    ASSERT_EQ(now->type, obj::o_p1_hurt) << c.what;
    EXPECT_EQ(now->timer(0), c.stun) << c.what;
  }
}

// The first fight after the data scripts: each side enters as its intro, which names its main
// object in the record and becomes it when its 16 pictures have played at 0.3 (54 frames).
// A restarted fight then starts with the main objects.
TEST(Intros, EachSideEntersAsItsIntroOnceThenEveryWayBackIsTheMainObject) {
  HeadlessGame f;
  f.start();
  ASSERT_TRUE(launch_fight(f.game, FightRequest{27, 28, "rm_map_2", 3}));
  Globals& g = f.g();
  EXPECT_EQ(g.p1charname, "Aldmoor");
  EXPECT_EQ(g.pccharname, "Bextor");
  const TypeId p1_intro = obj::intro_object(27, Side::Player);
  const TypeId pc_intro = obj::intro_object(28, Side::Computer);
  const TypeId p1_main = obj::main_object(27, Side::Player);
  const TypeId pc_main = obj::main_object(28, Side::Computer);
  EXPECT_EQ(g.p1obj, p1_intro);
  EXPECT_EQ(g.pcobj, pc_intro);
  int frames = 0;
  while (f.w().first(obj::o_parent_p1) && f.w().first(obj::o_parent_p1)->type != p1_main &&
         frames < 200) {
    f.run(1);
    ++frames;
    if (f.w().first(obj::o_parent_pc) && frames < 50) {
      EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, pc_intro) << "frame " << frames;
    }
  }
  EXPECT_GE(frames, 53);
  EXPECT_LE(frames, 56) << "16 pictures at 0.3";
  EXPECT_EQ(g.p1obj, p1_main);
  f.run(2);
  EXPECT_EQ(g.pcobj, pc_main);
  ASSERT_NE(f.w().first(obj::o_parent_pc), nullptr);
  EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, pc_main);
  EXPECT_DOUBLE_EQ(f.w().first(obj::o_parent_pc)->image_xscale, -1) << "facing kept";
  EXPECT_EQ(f.w().count(obj::o_parent_p1), 1);
  EXPECT_EQ(f.w().count(obj::o_parent_pc), 1);

  f.w().restart_room();
  f.run(1);
  ASSERT_NE(f.w().first(obj::o_parent_p1), nullptr);
  EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, p1_main) << "no intro in a restarted fight";
  EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, pc_main);
}

// An intro hit before its end has not yet named the main object: the hurt state's way back
// makes the intro again, which plays from its first picture.
TEST(Intros, AnIntroHurtBeforeItsEndComesBackAsTheIntro) {
  for (auto [fighter, side] : {std::pair{27, Side::Computer}, std::pair{28, Side::Player}}) {
    HeadlessGame f;
    f.start_arena();
    f.g().pcdifficulty = 0;
    scr_fighter_stats(f.game, fighter, side);
    const TypeId intro = obj::intro_object(fighter, side);
    const bool player = side == Side::Player;
    Instance* i = f.w().create(intro, 600, kRosterFloor);
    i->image_xscale = player ? 1 : -1;
    f.run(5);
    // A ki blast of the other side: no chain of its own to hit the intro again afterwards.
    standing_blast(f, player ? obj::o_pc_bola : obj::o_p1_bola, 600, kRosterFloor - 26);
    const TypeId parent = side_rules(side).parent;
    f.run(1);
    ASSERT_EQ(f.w().first(parent)->type, side_rules(side).hurt) << fighter;
    int n = 0;
    while (f.w().first(parent)->type == side_rules(side).hurt && n < 100) f.run(1), ++n;
    Instance* back = f.w().first(parent);
    EXPECT_EQ(back->type, intro) << fighter;
    EXPECT_LT(back->image_index, 1) << "from its first picture";
    EXPECT_EQ(side_record(f.g(), side).obj, intro) << fighter;
  }
}

TEST(Intros, FighterTwentyNineHasADisplayNameButNoIntro) {
  HeadlessGame f;
  f.start_arena();
  scr_fighter_stats(f.game, 29, Side::Computer);
  EXPECT_EQ(f.g().pccharname, "Cyrell");
  EXPECT_EQ(f.g().pcobj, obj::main_object(29, Side::Computer));
  EXPECT_EQ(obj::intro_object(29, Side::Computer), kNone);
}

// The computer's rush (fighter 31's combo 3) chains only on a hit that one of its Steps sees
// with the window open: timers run before the Step, so a hit landed in frame 0 or 1, or just
// before a clearing (6, 11, ..., 26), is cleared unseen, and one in frame 40 comes after its
// last Step. Any other hit from frame 2 to 39 leads to combo 4.
TEST(EmbrinRush, EmbrinsComputerRushChainsOnAHitItsStepCanSee) {
  const std::vector<int> unseen = {0, 1, 6, 11, 16, 21, 26, 40};
  const TypeId finisher = obj::combo_object(31, Side::Computer, 4);
  for (int landed = 0; landed <= 40; ++landed) {
    HeadlessGame f;
    f.start_arena();
    f.g().pcdifficulty = 0;
    scr_fighter_stats(f.game, 31, Side::Computer);
    Instance* rush = f.w().create(obj::combo_object(31, Side::Computer, 3), 1100, kRosterFloor);
    rush->image_xscale = -1;
    const InstanceId id = rush->id;
    // Spent after frame `landed`'s collisions, as a hit landed then leaves it.
    for (int n = 0; n <= 41 && f.w().find(id); ++n) {
      if (n > 0) f.run(1);
      if (n == landed && f.w().find(id)) f.w().behaviour_of<ComboStep>(f.w().find(id))->hit = 1;
    }
    const bool chains = std::find(unseen.begin(), unseen.end(), landed) == unseen.end();
    EXPECT_EQ(f.w().first(obj::o_parent_pc)->type == finisher, chains) << "hit in frame " << landed;
  }
}

// The computer's volley lands its blasts but never a melee hit of its own, so its chain ends
// with the volley at frame 46, as it began, and its teleport strike is never made.
TEST(HarlenVolley, HarlensComputerChainEndsWithTheVolley) {
  HeadlessGame f;
  f.start_arena();
  f.g().pcdifficulty = 0;
  scr_fighter_stats(f.game, 34, Side::Computer);
  side_record(f.g(), Side::Computer).obj = obj::main_object(34, Side::Computer);
  f.w().create(obj::main_object(1, Side::Player), 1000, kRosterFloor);
  Instance* volley = f.w().create(obj::combo_object(34, Side::Computer, 4), 1100, kRosterFloor);
  volley->image_xscale = -1;
  const double life = f.g().p1hp;
  f.run(46);
  EXPECT_LT(f.g().p1hp, life) << "the blasts landed";
  EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, obj::main_object(34, Side::Computer));
  EXPECT_EQ(f.w().count(obj::combo_object(34, Side::Computer, 5)), 0);
}

// The eighth of the nine shots is the heavy one: its own picture, five times the blast damage
// at half the blast speed; the ninth is ordinary again.
TEST(IlvaneVolley, IlvanesEighthShotIsTheHeavyOne) {
  HeadlessGame f;
  f.start_arena();
  scr_fighter_stats(f.game, 35, Side::Player);
  f.w().create(obj::o_parent_pc, 20, kRosterFloor);  // behind: the blasts fly on ahead
  f.w().create(obj::combo_object(35, Side::Player, 6), 400, kRosterFloor);
  f.run(35);  // shots at 10, 13, ..., 34
  const std::vector<Instance*> shots = f.w().all_of(obj::o_p1_bola);
  ASSERT_EQ(shots.size(), 9u);
  const SideRecord r = side_record(f.g(), Side::Player);
  for (std::size_t k = 0; k < shots.size(); ++k) {
    auto* blast = f.w().behaviour_of<BlastState>(shots[k]);
    ASSERT_NE(blast, nullptr);
    const bool heavy = k == 7;
    EXPECT_EQ(shots[k]->sprite_index, heavy ? spr::s_ilvane_bola2 : r.bolaspr) << "shot " << k + 1;
    EXPECT_DOUBLE_EQ(blast->dmg, heavy ? r.boladmg * 5 : r.boladmg) << "shot " << k + 1;
    EXPECT_DOUBLE_EQ(blast->spd, heavy ? r.bolaspd / 2 : r.bolaspd) << "shot " << k + 1;
  }
}

// The boss: its skill is faster and dearer than every other fighter's, and both its main
// objects wear the green lightning.
TEST(NerrickRecord, ItsSkillSpeedAndCostAreItsOwn) {
  HeadlessGame f;
  f.start_arena();
  scr_fighter_stats(f.game, 40, Side::Computer);
  EXPECT_EQ(f.g().pcskill1spd, 12);
  EXPECT_EQ(f.g().pcskill1cost, 110);
  EXPECT_EQ(f.g().pcmaxhp, 2450);
  EXPECT_EQ(f.g().pcdmg, 35);
  for (const FighterRow& row : kFighterTable) {
    if (row.number == 40) continue;
    EXPECT_NE(row.skill1spd, 12) << "fighter " << row.number;
    EXPECT_NE(row.skill1cost, 110) << "fighter " << row.number;
  }
  for (Side side : kSides)
    EXPECT_EQ(side_main_object(kNerrick, *f.fighters().row(40), side).lightning,
              spr::s_ef_rayos_verde);
}

}  // namespace
}  // namespace qv::test
