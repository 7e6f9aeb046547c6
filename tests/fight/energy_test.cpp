// Ki blasts, special skills and the beam duel: launch, homing, deaths, the duel's pushes, the
// cast's timing, and what the player's fire reports put on the wire.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/effects/effect_types.h"
#include "core/fighter/cast_state.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/projectile.h"
#include "core/match/control.h"
#include "core/match/match_types.h"
#include "engine/geometry.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"
#include "tests/support/energy_objects.h"
#include "tests/support/game_fixture.h"
#include "tests/support/neighbour_doubles.h"

namespace qv::test {
namespace {

constexpr double kFloor = 540;

// Destroyed instances are freed at the end of their frame: tests hold ids, not pointers.
struct Held {
  HeadlessGame& f;
  InstanceId id;
  Held(HeadlessGame& game, Instance* i) : f(game), id(i->id) {}
  bool alive() const { return f.w().find(id) != nullptr; }
  Instance* operator->() const { return f.w().find(id); }
};

double angle_gap(double a, double b) {
  double d = std::fmod(std::abs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

struct LaunchCase {
  double dir, target_x;  // the player's blast starts at x 800, y 400; one behind is out of
                         // homing range, so the launch frame's direction is the launch's own
  bool aims;             // else straight ahead, 0 or 180
};

class LaunchTable : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchTable, AimsOnlyAtATargetAheadWithinEightDegrees) {
  const LaunchCase c = GetParam();
  for (double unit : {0.0, 0.5, 0.999}) {
    HeadlessGame f;
    f.start_arena();
    f.script_random({unit});
    f.w().create(obj::o_parent_pc, c.target_x, 476);  // its body centre 50 px above the blast
    Instance* b = flying_blast(f, obj::o_p1_bola, 800, 400, c.dir);
    f.run(1);
    const double aim = c.aims ? point_direction(800, 400, c.target_x, 450) : (c.dir == 1 ? 0 : 180);
    EXPECT_LE(angle_gap(b->direction(), aim), 8.0001) << unit;
    EXPECT_NEAR(b->speed(), 15, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(DirAndTarget, LaunchTable,
                         ::testing::Values(LaunchCase{1, 1000, true}, LaunchCase{1, 200, false},
                                           LaunchCase{-1, 600, true}, LaunchCase{-1, 1400, false}),
                         [](const auto& info) {
                           return std::string(info.param.dir == 1 ? "right" : "left") +
                                  "_target_at_" +
                                  std::to_string(static_cast<int>(info.param.target_x));
                         });

TEST(BlastLaunch, WithNoOpponentItDiesAtLaunchButThePlayersIsStillReported) {
  HeadlessGame f;
  f.start_arena();
  RecordingLink link;
  f.neighbours().server.attach(link);
  Held mine(f, flying_blast(f, obj::o_p1_bola, 800, 400, 1));
  Held theirs(f, flying_blast(f, obj::o_pc_bola, 800, 300, 1));
  f.run(1);
  EXPECT_FALSE(mine.alive());
  EXPECT_FALSE(theirs.alive());
  EXPECT_EQ(f.w().count(obj::o_ef_explosion_1), 2);
  EXPECT_EQ(f.w().count(obj::o_ef_bola_fade), 2);
  ASSERT_EQ(link.sent.size(), 1u) << "the computer's blast is not reported";
  EXPECT_EQ(link.sent[0], (std::vector<std::uint8_t>{4, 4, 0, 1, 0, 15, 16, 0}));
  link.open = false;
  flying_blast(f, obj::o_p1_bola, 800, 400, -1);
  f.run(1);
  EXPECT_EQ(link.sent.size(), 1u) << "nothing while the server's ping is old";
  f.neighbours().server.detach(link);
}

TEST(BlastLife, HomingHoldsTheSpeedAndEveryDeathComesWhenItShould) {
  HeadlessGame f;
  f.start_arena();
  f.w().create(obj::o_parent_pc, 1200, 300);  // no picture: blasts pass through it
  Held homing(f, flying_blast(f, obj::o_p1_bola, 900, 500, 1));
  Held still(f, flying_blast(f, obj::o_p1_bola, 200, 100, 0));  // no launch side: never moves
  Held leaving(f, flying_blast(f, obj::o_p1_bola, 1590, 100, 1));
  for (int n = 1; n <= 180; ++n) {
    f.run(1);
    // Held at 15 while the pull is forward; once past the target it may only slow.
    if (homing.alive() && n > 1) {
      ASSERT_LE(homing->speed(), 15 + 1e-9) << n;
      if (homing->x < 1100) {
        ASSERT_NEAR(homing->speed(), 15, 1e-9) << n;
      }
    }
    if (n == 179) {
      ASSERT_TRUE(still.alive());
    }
  }
  EXPECT_FALSE(still.alive()) << "end of life at frame 180";
  EXPECT_FALSE(leaving.alive()) << "left the room";
}

// Fired away from an opponent within 500 px, a blast leaves straight ahead and then curves
// back towards it, never faster than its speed.
TEST(BlastLife, FiredAwayFromANearOpponentItCurvesBackTowardsIt) {
  HeadlessGame f;
  f.start_arena();
  f.script_random({0.5});                    // no spread
  f.w().create(obj::o_parent_pc, 600, 326);  // behind and 100 px above the blast
  Held b(f, flying_blast(f, obj::o_p1_bola, 800, 400, 1));
  f.run(1);
  EXPECT_LT(angle_gap(b->direction(), 0), 1) << "straight ahead";
  EXPECT_GT(b->direction(), 0) << "already pulled up towards the target";
  double last = b->direction();
  for (int n = 0; n < 20; ++n) {
    f.run(1);
    ASSERT_GT(b->direction(), last) << n;
    ASSERT_LE(b->speed(), 15 + 1e-9) << n;
    last = b->direction();
  }
}

TEST(BlastLife, TwoOpposingBlastsBothDieWithTwoSoundsAndAnEnemySkillEatsOneSilently) {
  HeadlessGame f;
  f.start_arena();
  f.w().create(obj::o_parent_pc, 1500, 540);
  f.w().create(obj::o_parent_p1, 100, 540);
  Held a(f, flying_blast(f, obj::o_p1_bola, 800, 300, 1, 0.5));
  Held b(f, flying_blast(f, obj::o_pc_bola, 805, 300, -1, 0.5));
  f.run(1);
  EXPECT_FALSE(a.alive());
  EXPECT_FALSE(b.alive());
  int booms = 0;
  for (const auto& s : f.audio.history()) booms += s.sound == snd::sn_bola_explosion;
  EXPECT_EQ(booms, 2);

  Instance* caster = f.w().first(obj::o_parent_pc);
  SkillState* s = flying_skill(f, obj::o_pc_skill1, 600, 200, *caster);
  Instance* skill = &s->self();
  Held c(f, flying_blast(f, obj::o_p1_bola, 600, 200, 1, 0.5));
  f.audio.clear_history();
  f.run(1);
  EXPECT_FALSE(c.alive());
  EXPECT_TRUE(skill->alive);
  EXPECT_DOUBLE_EQ(s->hit, 0);
  for (const auto& h : f.audio.history()) EXPECT_NE(h.sound, snd::sn_bola_explosion);
}

TEST(Relayed, ZeroSpeedAndUnknownPicturesDoNotHangOrDrawGarbage) {
  HeadlessGame f;
  f.start_arena();
  Instance* remote = f.w().create(obj::o_parent_pc, 1200, 540);
  f.w().create(obj::o_parent_p1, 300, 540);
  Held b(f, flying_blast(f, obj::o_pc_bola, 1200, 514, -1, 0));
  Instance* moving = flying_blast(f, obj::o_pc_bola, 1200, 514, -1, 15);
  moving->sprite_index = 99999;
  Instance* skill = f.w().create(obj::o_pc_skill1, 1200, 514);
  auto* s = f.w().behaviour_of<SkillState>(skill);
  s->obj = id_number(*remote);
  s->tipo = 1;
  s->spd = 0;
  Held held_skill(f, skill);
  f.run(1);
  EXPECT_FALSE(b.alive());
  EXPECT_FALSE(held_skill.alive());
  EXPECT_EQ(moving->sprite_index, spr::s_empty);
}

struct SkillLaunchCase {
  double direction;  // the cast's facing: 0 right, 180 left
  bool opponent;
  double opponent_x;  // at y 400; the skill starts at (800, 514)
  bool aims;          // else straight ahead
};

class SkillLaunchTable : public ::testing::TestWithParam<SkillLaunchCase> {};

// The origin moves out past the back picture (x origin 12) by 10 px, then the skill aims at an
// opponent ahead of that origin and flies straight at one behind it; with no opponent at all it
// neither moves nor aims.
TEST_P(SkillLaunchTable, ShiftsPastItsBackThenAimsOnlyAtAnOpponentAhead) {
  const SkillLaunchCase c = GetParam();
  HeadlessGame f;
  f.start_arena();
  Instance* caster = f.w().create(obj::o_parent_p1, 800, kFloor);
  if (c.opponent) f.w().create(obj::o_parent_pc, c.opponent_x, 426);
  Instance* skill = f.w().create(obj::o_p1_skill1, 800, kFloor - 26);
  skill->sprite_index = 972;
  auto* s = f.w().behaviour_of<SkillState>(skill);
  s->obj = id_number(*caster);
  s->tipo = 1;
  s->sprback = 971;
  s->sprhead = 973;
  s->dist = 600;
  s->spd = 10;
  skill->set_direction(c.direction);
  f.run(1);
  const double shift = c.direction == 0 ? 22 : -22;
  const double xx = c.opponent ? 800 + shift : 800;
  EXPECT_DOUBLE_EQ(s->xx, xx);
  EXPECT_DOUBLE_EQ(s->yy, kFloor - 26);
  const double want = c.aims ? point_direction(xx, kFloor - 26, c.opponent_x, 400) : c.direction;
  EXPECT_NEAR(skill->direction(), want, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    FacingAndOpponent, SkillLaunchTable,
    ::testing::Values(SkillLaunchCase{0, true, 1200, true}, SkillLaunchCase{0, true, 400, false},
                      SkillLaunchCase{0, true, 815, false},  // behind the shifted origin
                      SkillLaunchCase{180, true, 400, true},
                      SkillLaunchCase{180, true, 1200, false}, SkillLaunchCase{0, false, 0, false},
                      SkillLaunchCase{180, false, 0, false}),
    [](const auto& info) {
      const SkillLaunchCase& c = info.param;
      return std::string(c.direction == 0 ? "right" : "left") +
             (c.opponent ? "_opponent_at_" + std::to_string(static_cast<int>(c.opponent_x))
                         : "_no_opponent");
    });

// Online the player's skill flies through the remote fighter unspent, the partner's relayed
// skill hurts the player as the computer's does.
TEST(OnlineSkills, OursPassesTheRemoteFighterTheirsHurtsUs) {
  HeadlessGame f;
  f.start_arena();
  f.go_online();
  Instance* remote = f.w().create(obj::o_online_player2, 1000, kFloor);
  Instance* me = f.w().create(obj::o_p1_arvel, 300, kFloor);
  const auto shot = [&](TypeId type, const Instance& caster, double x, double direction) {
    SkillState* s = flying_skill(f, type, x, kFloor - 26, caster, 5, 375);
    s->self().set_direction(direction);
    return s;
  };
  SkillState* ours = shot(obj::o_p1_skill1, *me, 1000, 0);
  const double pchp = f.g().pchp;
  f.run(3);
  EXPECT_DOUBLE_EQ(ours->hit, 0) << "not spent on the remote fighter";
  EXPECT_DOUBLE_EQ(f.g().pchp, pchp);
  EXPECT_EQ(f.w().first(obj::o_parent_pc), remote);
  EXPECT_EQ(f.w().count(obj::o_hud_whitescreen), 0);

  SkillState* theirs = shot(obj::o_pc_skill1, *remote, 300, 180);
  const double p1hp = f.g().p1hp;
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().p1hp, p1hp - 375);
  EXPECT_EQ(f.w().count(obj::o_p1_hurt), 1);
  EXPECT_DOUBLE_EQ(theirs->hit, 1);
}

// Two beams of fighter 1's pictures whose origins end 400 px apart at equal height.
struct Duel {
  HeadlessGame f;
  InstanceId p1_beam, pc_beam;
  bool alive(InstanceId id) { return f.w().find(id) != nullptr; }
  SkillState *mine = nullptr, *theirs = nullptr;

  Instance* beam(TypeId type, const Instance& caster, double x, double direction) {
    Instance* b = f.w().create(type, x, kFloor - 26);
    b->sprite_index = 972;
    auto* s = f.w().behaviour_of<SkillState>(b);
    s->obj = id_number(caster);
    s->tipo = 1;
    s->sprback = 971;  // x origin 12: the origin moves 22 px out
    s->sprhead = 973;  // 40 wide, x origin 8
    s->dist = 600;
    s->spd = 10;
    b->set_direction(direction);
    return b;
  }
  explicit Duel(double gap = 400) {
    f.start_arena();
    f.script_random({0.0});  // the computer never pushes
    Instance* p = f.w().create(obj::o_parent_p1, 300, kFloor);
    Instance* c = f.w().create(obj::o_parent_pc, 300 + gap + 44, kFloor);
    Instance* a = beam(obj::o_p1_skill1, *p, 300, 0);
    Instance* b = beam(obj::o_pc_skill1, *c, 300 + gap + 44, 180);
    p1_beam = a->id;
    pc_beam = b->id;
    mine = f.w().behaviour_of<SkillState>(a);
    theirs = f.w().behaviour_of<SkillState>(b);
  }
  void until_duel() {
    for (int n = 0; n < 60 && mine->duel == 0; ++n) f.run(1);
  }
  void press_z() {
    f.w().input().key_event(key::kZ, true);
    f.run(1);
    f.w().input().key_event(key::kZ, false);
    f.run(1);
  }
};

TEST(BeamDuel, TheWorkedExampleFrameByFrame) {
  Duel d;
  d.until_duel();
  ASSERT_EQ(d.mine->duel, 1);
  EXPECT_EQ(d.theirs->duel, 1);
  EXPECT_DOUBLE_EQ(d.mine->xx, 322);
  EXPECT_DOUBLE_EQ(d.theirs->xx, 722);
  EXPECT_DOUBLE_EQ(d.mine->length, 178);
  EXPECT_DOUBLE_EQ(d.theirs->length, 178);
  EXPECT_DOUBLE_EQ(d.mine->dist, 900);
  for (int press = 1; press <= 7; ++press) {
    d.press_z();
    EXPECT_DOUBLE_EQ(d.mine->length, 178 + 20 * press) << press;
    EXPECT_DOUBLE_EQ(d.theirs->length, 178 - 20 * press) << press;
  }
  EXPECT_DOUBLE_EQ(d.theirs->length, 38);
  d.press_z();
  EXPECT_FALSE(d.alive(d.pc_beam)) << "18 is 30 or less: the computer's beam lost";
  EXPECT_DOUBLE_EQ(d.mine->duel, 0);
  EXPECT_DOUBLE_EQ(d.mine->length, 348) << "338 at the win, growing again by 10";
  SkillState* winner = d.mine;
  int frames = 0;
  while (d.alive(d.p1_beam) && frames < 100) {
    EXPECT_LE(winner->length, 900 + 10);
    d.f.run(1);
    ++frames;
  }
  EXPECT_EQ(frames, 56) << "348 + 10 x 56 passes its enlarged 900";
}

// The Z hint shows under the player's beam only, its alpha switching every 15 frames counted
// from the beam's creation, not from the duel's start.
TEST(BeamDuel, TheKeyHintBlinksOnTheBeamsOwnClock) {
  Duel d;
  int frame = 0;
  while (d.mine->duel == 0 && frame < 60) {
    d.f.run(1);
    ++frame;
  }
  ASSERT_EQ(d.mine->duel, 1);
  ASSERT_NE(frame % 15, 0) << "the duel must not start on a blink";
  for (const int end = frame + 31; frame < end;) {
    d.f.run(1);
    ++frame;
    int hints = 0;
    for (const DrawCall& c : d.f.renderer.last()) {
      if (c.sprite != spr::s_android_buttons) continue;
      ++hints;
      EXPECT_DOUBLE_EQ(c.x, 322);
      EXPECT_DOUBLE_EQ(c.y, kFloor - 26 + 26);
      EXPECT_DOUBLE_EQ(c.xscale, 0.2);
      EXPECT_DOUBLE_EQ(c.alpha, (frame / 15) % 2 == 1 ? 0.3 : 1) << frame;
    }
    EXPECT_EQ(hints, 1) << frame;
  }
}

// Every frame of a beam's growth, its duel and the pushes in it, at each growth speed of the
// roster: the body drawn from the origin reaches under the head (which starts its x origin
// before the tip) and stops inside it, so no background shows between them.
TEST(BeamDuel, TheBodyAlwaysReachesUnderTheHead) {
  for (double spd : {9.0, 10.0, 12.0}) {
    Duel d;
    d.mine->spd = d.theirs->spd = spd;
    const SpriteInfo& head = *d.f.sprites().find(973);
    for (int frame = 1; frame <= 40; ++frame) {
      d.f.w().input().key_event(key::kZ, frame % 4 == 0);
      d.f.run(1);
      const DrawCall *body[2] = {}, *tip[2] = {};
      for (const DrawCall& c : d.f.renderer.last()) {
        if (c.kind != DrawCall::Sprite) continue;
        const int side = std::cos(c.angle * M_PI / 180) > 0 ? 0 : 1;  // mine points right
        if (c.sprite == 972) body[side] = &c;
        if (c.sprite == 973) tip[side] = &c;
      }
      for (int side : {0, 1}) {
        SCOPED_TRACE(testing::Message()
                     << "spd " << spd << ", frame " << frame << ", side " << side);
        ASSERT_TRUE(body[side] && tip[side]);
        const double to_tip =
            point_distance(body[side]->x, body[side]->y, tip[side]->x, tip[side]->y);
        EXPECT_GE(body[side]->xscale, to_tip - head.xorigin);
        EXPECT_LE(body[side]->xscale, to_tip - head.xorigin + head.width);
      }
    }
    EXPECT_EQ(d.mine->duel, 1) << "the frames reached the duel";
  }
}

TEST(BeamDuel, NoneStartsOnlineThoughTheBeamsCross) {
  Duel d;
  d.f.go_online();
  d.f.run(25);  // 251 px each: well across each other, short of either caster
  ASSERT_TRUE(d.alive(d.p1_beam));
  ASSERT_TRUE(d.alive(d.pc_beam));
  EXPECT_DOUBLE_EQ(d.mine->duel, 0);
  EXPECT_DOUBLE_EQ(d.theirs->duel, 0);
  EXPECT_DOUBLE_EQ(d.mine->length, 251);
}

TEST(BeamDuel, TheComputerPushesByItsLevelsChanceAndASpentSkillStaysOut) {
  Duel d;
  d.f.script_random({0.99});  // every frame's roll succeeds
  d.mine->hit = 1;            // it has hurt someone already
  d.until_duel();
  EXPECT_EQ(d.mine->duel, 0);
  ASSERT_EQ(d.theirs->duel, 1) << "only the unspent skill enters the duel";
  const double before = d.theirs->length;
  d.f.run(1);
  EXPECT_DOUBLE_EQ(d.theirs->length, before + 12);
}

TEST(BeamDuel, OriginsTooCloseStartBelowZeroDrawNothingAndLoseAtOnce) {
  Duel d(20);
  d.f.run(1);  // launched: the two origins cross, 20 px apart the other way
  d.f.run(1);
  ASSERT_EQ(d.mine->duel, 1);
  EXPECT_LT(d.mine->length, 0);
  d.f.renderer.clear();
  d.f.run(1);
  // The first of the pair to step loses; the other leaves the duel, still too short to show.
  EXPECT_FALSE(d.alive(d.p1_beam));
  ASSERT_TRUE(d.alive(d.pc_beam));
  EXPECT_EQ(d.theirs->duel, 0);
  for (const DrawCall& c : d.f.renderer.last())
    EXPECT_TRUE(c.sprite < 971 || c.sprite > 973) << "a beam part was drawn";
}

// In a fight room a growing skill asks the controller for a shake of 1 in each of its frames,
// a duelling one for 2.
TEST(Shake, AGrowingSkillShakesByOneADuelByTwo) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.g().practice = 1;  // the computer stands still
  f.run(200);
  auto* control = f.w().first_behaviour<Control>(obj::o_control);
  ASSERT_NE(control, nullptr);
  EXPECT_DOUBLE_EQ(control->shake, 0);
  Instance* p = f.w().first(obj::o_parent_p1);
  Instance* c = f.w().first(obj::o_parent_pc);
  const auto beam = [&](TypeId type, const Instance& caster, double direction) {
    Instance* b = f.w().create(type, caster.x, caster.y - 26);
    b->sprite_index = 972;
    auto* s = f.w().behaviour_of<SkillState>(b);
    s->obj = id_number(caster);
    s->tipo = 1;
    s->sprback = 971;
    s->sprhead = 973;
    s->dist = 2000;
    s->spd = 2;
    b->set_direction(direction);
    return s;
  };
  SkillState* mine = beam(obj::o_p1_skill1, *p, 0);
  f.run(2);
  EXPECT_DOUBLE_EQ(control->shake, 1);
  f.run(1);
  EXPECT_DOUBLE_EQ(control->shake, 1) << "renewed every frame it grows";
  EXPECT_DOUBLE_EQ(std::abs(f.w().view().angle), 1);
  beam(obj::o_pc_skill1, *c, 180);
  for (int n = 0; n < 400 && mine->duel == 0; ++n) f.run(1);
  ASSERT_EQ(mine->duel, 1);
  f.run(2);  // the controller steps first: the view shows last frame's request
  EXPECT_DOUBLE_EQ(control->shake, 2);
  EXPECT_DOUBLE_EQ(std::abs(f.w().view().angle), 2);
}

TEST(Cast, LaunchesAfterTheLastCastFrameAndReturnsThirtyFramesAfterSeeingTheBeamGone) {
  HeadlessGame f;
  f.start_arena();
  Held p(f, f.w().create(obj::o_p1_arvel, 300, kFloor));
  f.g().p1ki = 100;
  f.w().input().key_event(key::kS, true);
  f.run(1);
  f.w().input().key_event(key::kS, false);
  ASSERT_EQ(f.w().first(obj::o_parent_p1)->type, obj::o_p1_skill1_cast);
  EXPECT_FALSE(p.alive());
  bool charge = false;
  for (const auto& s : f.audio.history()) charge |= s.sound == 19;
  EXPECT_TRUE(charge) << "fighter 1's charge sound";
  // Six cast frames at 0.3: the last is reached in the 17th frame, the launch comes next.
  f.run(17);
  EXPECT_EQ(f.w().count(obj::o_p1_skill1), 0);
  f.run(1);
  ASSERT_EQ(f.w().count(obj::o_p1_skill1), 1);
  int frame = 0, gone = -1, back = -1;
  while (frame < 200 && back < 0) {
    f.run(1);
    ++frame;
    if (gone < 0 && f.w().count(obj::o_p1_skill1) == 0) gone = frame;
    if (f.w().first(obj::o_parent_p1)->type == obj::o_p1_arvel) back = frame;
  }
  EXPECT_EQ(gone, 59) << "60 frames of growth from the launch frame: 1 + 10 x 60 passes 600";
  // The cast steps before its beam, so it sees the beam gone one frame later.
  EXPECT_EQ(back, gone + 1 + 30);
}

// Only fighter 42's cast raises the glow: one frame in, behind the caster and up, where it
// stays while it plays once at 1.1 frames per frame.
TEST(Cast, Fighter42sCastRaisesItsGlowBehindAndAboveTheCaster) {
  for (double facing : {1.0, -1.0}) {
    HeadlessGame f;
    f.start_arena();
    Instance* cast = f.w().create(obj::o_p1_skill1_cast, 300, kFloor);
    cast->sprite_index = spr::s_pardun_skill1;
    cast->image_xscale = facing;
    Instance* other = f.w().create(obj::o_pc_skill1_cast, 900, kFloor);
    other->sprite_index = 22;
    f.run(1);
    ASSERT_EQ(f.w().count(obj::o_effect_skill_p), 1) << facing;
    Held glow(f, f.w().first(obj::o_effect_skill_p));
    EXPECT_DOUBLE_EQ(glow->x, 300 - facing * 16);
    EXPECT_DOUBLE_EQ(glow->y, kFloor - 20);
    EXPECT_EQ(glow->sprite_index, spr::s_effect_skill_p_1);
    EXPECT_DOUBLE_EQ(glow->image_speed, 1.1);
    f.run(7);  // 8 frames at 1.1: the animation ends in its eighth frame
    EXPECT_FALSE(glow.alive());
  }
}

TEST(Cast, ACasterHitMidCastLosesItsBeamTheNextFrame) {
  HeadlessGame f;
  f.start_arena();
  Instance* cast = f.w().create(obj::o_p1_skill1_cast, 300, kFloor);
  cast->sprite_index = 22;
  f.w().create(obj::o_parent_pc, 1500, kFloor);
  f.run(25);
  ASSERT_NE(f.w().first(obj::o_p1_skill1), nullptr);
  Held beam(f, f.w().first(obj::o_p1_skill1));
  flying_blast(f, obj::o_pc_bola, 300, kFloor - 26, -1, 1);
  f.run(1);
  EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::o_p1_hurt);
  EXPECT_TRUE(beam.alive());
  f.run(1);
  EXPECT_FALSE(beam.alive());
}

// A block is no shield against a skill: the victim is stunned for its own timer 0 + 120, and
// the spent skill flies on through it without hurting it again.
TEST(SkillHit, HurtsABlockingFighterOnceForItsTimerPlus120) {
  HeadlessGame f;
  f.start_arena();
  Instance* caster = f.w().create(obj::o_parent_pc, 1500, kFloor);
  Instance* p = f.w().create(obj::o_p1_arvel, 300, kFloor);
  p->image_xscale = -1;
  f.run(1);
  f.w().behaviour_of<MainObject>(p)->block = 1;
  SkillState* s = flying_skill(f, obj::o_pc_skill1, 300, kFloor - 26, *caster, 1, 375);
  Instance* shot = &s->self();
  const double hp = f.g().p1hp;
  f.audio.clear_history();
  f.run(1);
  Instance* hurt = f.w().first(obj::o_p1_hurt);
  ASSERT_NE(hurt, nullptr);
  EXPECT_EQ(hurt->timer(0), 119) << "an idle timer 0 (-1) + 120";
  EXPECT_DOUBLE_EQ(hurt->image_xscale, -1) << "the facing is kept";
  EXPECT_DOUBLE_EQ(f.g().p1hp, hp - 375);
  EXPECT_EQ(f.w().count(obj::o_hud_whitescreen), 1);
  ASSERT_EQ(f.audio.history().size(), 1u);
  EXPECT_EQ(f.audio.history()[0].sound, snd::sn_skill_explosion);
  EXPECT_EQ(f.audio.history()[0].priority, 100);
  EXPECT_DOUBLE_EQ(s->hit, 1);
  EXPECT_TRUE(shot->alive);
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().p1hp, hp - 375) << "spent: it hurts nobody else";
  EXPECT_EQ(f.w().first(obj::o_p1_hurt), hurt);
}

TEST(FireReports, ThePlayersSkillGoesOutAsElevenBytes) {
  HeadlessGame f;
  f.start_arena();
  RecordingLink link;
  f.neighbours().server.attach(link);
  Instance* cast = f.w().create(obj::o_p1_skill1_cast, 300, kFloor);
  cast->sprite_index = 22;
  f.run(20);
  f.neighbours().server.detach(link);
  ASSERT_EQ(link.sent.size(), 1u);
  // id 8, dmg 375, beam, body 972, back 971, head 973, spd 10
  EXPECT_EQ(link.sent[0],
            (std::vector<std::uint8_t>{8, 0x77, 0x01, 1, 0xCC, 0x03, 0xCB, 0x03, 0xCD, 0x03, 10}));
}

}  // namespace
}  // namespace qv::test
