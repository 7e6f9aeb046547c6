// Shadows and floor lights, the white flash, the hit sparks, fireworks and the drifting sky.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/effects/effect_types.h"
#include "core/effects/shadows.h"
#include "core/fighter/fight_types.h"
#include "core/match/match_types.h"
#include "core/room_numbers.h"
#include "qv_sprite_ids.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

using namespace obj;

// A standing fighter's y. The floor object itself is looked up one pixel lower, at kFloor + 1.
constexpr double kFloor = 540;

struct EffectsArena {
  EffectsArena() {
    f.start_arena();
    f.w().create(o_sombras, 0, 0);
  }
  // Everything drawn flattened upside down in the last frame: shadows and lights.
  std::vector<DrawCall> floor_casts() {
    // The exact comparison with -0.6 picks out floor casts because ordinary sprites are not drawn
    // at that scale. Draw order is kept, so the tests below can index the result.
    std::vector<DrawCall> out;
    for (const DrawCall& d : f.renderer.calls())
      if (d.kind == DrawCall::Sprite && d.yscale == -0.6) out.push_back(d);
    return out;
  }
  // Declared before the game because members are built in order and the game's constructor needs
  // this path. It is also destroyed after the game.
  TempDir dir;
  HeadlessGame f{dir.path().string()};
};

TEST(Shadows, OpacityFallsWithTheHeightAboveTheFloor) {
  struct Row {
    double height, shadow, light;
  };
  // The shadow's alpha is 0.6 - height / 200 and the light's is 0.3 less: at height 51, 0.6 -
  // 0.255 = 0.345 and 0.045. Past the fade-out the results go negative instead of stopping at 0.
  const Row rows[] = {
      {1, 0.595, 0.295}, {51, 0.345, 0.045}, {61, 0.295, -0.005}, {121, -0.005, -0.305}};
  for (const Row& r : rows) {
    EXPECT_NEAR(shadow_alpha(r.height), r.shadow, 1e-12) << r.height;
    EXPECT_NEAR(light_alpha(r.height), r.light, 1e-12) << r.height;
  }
}

TEST(Shadows, AFighterOnTheFloorCastsABlackFlattenedCopyAndItsAuraALight) {
  EffectsArena a;
  Instance* p1 = a.f.w().create(o_p1_arvel, 500, kFloor);
  // Turned away from the default scale of 1, so the xscale check below proves that the facing is
  // copied.
  p1->image_xscale = -1;
  a.f.run(1);
  const std::vector<DrawCall> casts = a.floor_casts();
  ASSERT_EQ(casts.size(), 2u) << "the fighter and its own aura";
  EXPECT_EQ(casts[0].colours[0], kBlack);
  EXPECT_NEAR(casts[0].alpha, 0.595, 1e-12);
  EXPECT_EQ(casts[0].y, kFloor);
  EXPECT_EQ(casts[0].xscale, -1) << "the facing";
  EXPECT_EQ(casts[1].sprite, spr::s_arvel_aura);
  EXPECT_EQ(casts[1].colours[0], kWhite);
  EXPECT_NEAR(casts[1].alpha, 0.295, 1e-12);
}

TEST(Shadows, NothingHighAboveTheFloorOrOverAGap) {
  EffectsArena a;
  Instance* p1 = a.f.w().create(o_p1_arvel, 500, kFloor - 150);
  // Without gravity the fighter hangs at 150 px, where the height is 151 and the shadow's alpha
  // would be 0.6 - 0.755 = -0.155, so nothing is drawn.
  p1->gravity = 0;
  a.f.run(1);
  EXPECT_TRUE(a.floor_casts().empty()) << "150 px up";
  p1->y = kFloor - 60;
  a.f.run(1);
  ASSERT_FALSE(a.floor_casts().empty());
  EXPECT_EQ(a.floor_casts()[0].colours[0], kBlack);
  // Uses the fighter's y after the step, so any movement in that frame is allowed for. At exactly
  // 60 px up, the height is 61 and the alpha 0.295.
  EXPECT_NEAR(a.floor_casts()[0].alpha, 0.6 - (kFloor - p1->y + 1) / 200, 1e-12);
  // The fighter was low enough to cast a shadow a frame ago, so losing it now comes from the
  // missing floor.
  a.f.w().destroy(*a.f.w().instance_position(500, kFloor + 1, o_floor));
  a.f.run(1);
  EXPECT_TRUE(a.floor_casts().empty()) << "over a gap the probe finds nothing";
}

TEST(Effects, TheWhiteFlashHoldsTwentyFramesThenFadesOverTwenty) {
  EffectsArena a;
  a.f.w().create(o_hud_whitescreen, 0, 0);
  int frames = 0, opaque = 0;
  // The limit of 100 turns a flash that never ends into a failed count instead of a hang.
  while (a.f.w().exists(o_hud_whitescreen) && frames < 100) {
    a.f.run(1);
    ++frames;
    for (const DrawCall& d : a.f.renderer.calls())
      if (d.kind == DrawCall::Rectangle && d.colours[0] == kWhite && d.alpha >= 1 - 1e-9) ++opaque;
  }
  EXPECT_EQ(frames, 40);
  EXPECT_EQ(opaque, 20);
}

TEST(Effects, SparksTurnAtRandomAndEndByThemselves) {
  EffectsArena a;
  for (TypeId t : {o_ef_punch1, o_ef_punch2, o_ef_explosion_piso}) {
    a.f.w().create(t, 300, 300);
    int frames = 0;
    while (a.f.w().exists(t) && frames < 100) a.f.run(1), ++frames;
    EXPECT_LT(frames, 100) << t;
  }
  std::vector<double> angles;
  for (int i = 0; i < 3; ++i) angles.push_back(a.f.w().create(o_ef_punch1, 0, 0)->image_angle);
  // Fails only when all three angles agree; two equal ones are allowed.
  EXPECT_FALSE(angles[0] == angles[1] && angles[1] == angles[2]);
}

TEST(Effects, DustTakesItsPictureFromTheMapRoom) {
  const std::pair<const char*, SpriteId> rooms[] = {{"rm_map_1", spr::s_particle_purple_grass},
                                                    {"rm_map_2", spr::s_particle_smoke},
                                                    {"rm_map_3", spr::s_particle_grass},
                                                    {"rm_map_4", spr::s_particle_grass}};
  for (const auto& [room, picture] : rooms) {
    TempDir dir;
    HeadlessGame f(dir.path().string());
    f.start_fight(room);
    // Read before any frame runs, so these are the values set at creation.
    const Instance* d = f.w().create(o_particle, 300, 300);
    EXPECT_EQ(d->sprite_index, picture) << room;
    EXPECT_DOUBLE_EQ(d->image_alpha, 2) << room;
    EXPECT_DOUBLE_EQ(d->image_speed, 0) << room;
    EXPECT_DOUBLE_EQ(d->gravity, 0.1) << room;
  }
}

TEST(Effects, TheFireworkLauncherBurstsEveryTwoToTwentyFramesInsideTheRoom) {
  EffectsArena a;
  a.f.w().create(o_ef_firework_caster, 0, 0);
  int bursts = 0, last = 0, longest = 0;
  InstanceId newest{};
  for (int frame = 1; frame <= 600; ++frame) {
    a.f.run(1);
    bool burst = false;
    a.f.w().with(o_ef_firework, [&](Instance& b) {
      // A later instance has a higher id, so a new burst is recognised even while older ones are
      // still playing.
      if (b.id > newest) newest = b.id, burst = true;
    });
    if (burst) {
      ++bursts;
      // With last starting at 0, the wait for the first burst is measured too.
      longest = std::max(longest, frame - last);
      last = frame;
    }
  }
  EXPECT_GE(bursts, 600 / 20);
  EXPECT_LE(longest, 20);
  a.f.w().with(o_ef_firework, [&](Instance& b) {
    EXPECT_GE(b.x, 0);
    EXPECT_LT(b.x, 1600);
    EXPECT_GE(b.image_xscale, 0.5);
    EXPECT_LT(b.image_xscale, 1);
  });
}

TEST(Backgrounds, TheDriftingSkyWrapsByItsWidth) {
  TempDir dir;
  HeadlessGame f(dir.path().string());
  f.start_fight("rm_map_4");
  ASSERT_TRUE(f.w().exists(o_bk_3)) << "rm_map_4 has o_bk_3";
  f.run(1500);
  const double sky_w = f.sprites().find(spr::s_bk_clouds)->width;
  const View& v = f.w().view();
  // The share of the room scrolled past, times the sky's spare width. For example, a 2000 px sky,
  // an 800 px view at x 400 and a 1600 px room give 0.25 * 1200 = 300, and the drift may add from
  // 0 up to, but not including, 2000.
  const double parallax = v.x / f.w().room_width() * (sky_w - v.w);
  EXPECT_GE(f.w().background().x, parallax);
  EXPECT_LT(f.w().background().x, parallax + sky_w);
}

}  // namespace
}  // namespace qv::test
