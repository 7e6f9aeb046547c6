// Consecutive frames of a fight with the camera moving, drawn as --shot draws them: what the
// fight shows is made once and kept. The scenery is shown at a width that changes by a px as
// the camera moves; that must make nothing new, and nothing may be dropped to make room.
#include <gtest/gtest.h>

#include <set>

#include "art/painted_artwork.h"
#include "engine/input.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/shot.h"
#include "tests/support/game_fixture.h"

namespace qv {
namespace {

TEST(ShotCache, AMovingCameraMakesItsTexturesOnceAndDropsNone) {
  test::HeadlessGame f;
  f.start_fight("rm_map_4", 3);  // the map with the most scenery layers
  f.run(200);                    // past the start banner
  struct Frame {
    std::vector<DrawCall> calls;
    View view;
    Colour clear;
  };
  std::vector<Frame> frames;
  std::set<double> camera;
  for (int i = 0; i < 20; ++i) {
    f.w().input().key_event(key::kRight, true);  // the player runs; the camera follows
    f.run(1);
    frames.push_back({f.renderer.last(), f.renderer.view(), f.renderer.clear_colour()});
    camera.insert(f.renderer.view().x);
  }
  ASSERT_GE(camera.size(), 10u);

  PaintedArtwork art(f.data_dir());
  ShotRenderer shots(1280, 720, f.sprites(), art);
  ASSERT_TRUE(shots.ok());
  const TextureBudget& budget = shots.renderer()->textures().budget();
  std::vector<std::uint64_t> made;
  for (const Frame& frame : frames) {
    shots.render(frame.calls, frame.view, frame.clear);
    made.push_back(budget.made());
  }
  EXPECT_EQ(budget.dropped(), 0u);
  // The scenery is scaled as it is copied: no copy at its shown size, whatever the width.
  EXPECT_EQ(shots.renderer()->scaled_copies(), 0u);
  // After the first frames only the fighters' animation frames not seen before are made.
  EXPECT_LE(made.back() - made[9], 4u);
  EXPECT_LT(budget.bytes(), budget.limit() / 2);
  // The same frames again find everything kept.
  for (const Frame& frame : frames) shots.render(frame.calls, frame.view, frame.clear);
  EXPECT_EQ(budget.made(), made.back());
  EXPECT_EQ(budget.dropped(), 0u);
}

}  // namespace
}  // namespace qv
