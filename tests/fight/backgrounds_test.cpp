// The map rooms' scenery fills every fight view.
#include <gtest/gtest.h>

#include "core/effects/backgrounds.h"
#include "tests/support/manifest_check.h"

namespace qv {
namespace {

// The drawn layers of rm_map_1 and rm_map_3 (1100 and 1300 px) slide slower than the view and
// cover it wherever it stands, lining up with it at the room's left edge.
TEST(Backgrounds, DrawnParallaxLayersCoverEveryView) {
  const double room_w = 1600;
  EXPECT_DOUBLE_EQ(parallax_layer_x(0, room_w, 1100, 711), 0);
  for (double layer_w : {1100.0, 1300.0}) {
    for (double vw : {533.0, 711.0, 933.0}) {
      for (double vx = 0; vx <= room_w - vw; vx += 16) {
        const double x = parallax_layer_x(vx, room_w, layer_w, vw);
        EXPECT_LE(x, vx) << layer_w << " " << vw << " " << vx;
        EXPECT_GE(x + layer_w, vx + vw) << layer_w << " " << vw << " " << vx;
      }
    }
  }
}

// rm_map_2's first background layer stands in the room at vx / W * (width - vw), trailing the
// view; it must still fill every view, from 4:3 (533 px) to 21:9 (933 px).
TEST(Backgrounds, TheTrailingVistaOfMapTwoFillsEveryView) {
  const SpriteInfo* vista = test::manifest_sprites().find(1113);
  ASSERT_NE(vista, nullptr);
  const double room_w = 1600;
  for (double vw : {533.0, 711.0, 933.0}) {
    for (double vx = 0; vx <= room_w - vw; vx += 16) {
      const double xx = vx / room_w * (vista->width - vw);
      EXPECT_LE(xx, vx) << "view " << vw << " at " << vx;
      EXPECT_GE(xx + vista->width, vx + vw) << "view " << vw << " at " << vx;
    }
  }
}

}  // namespace
}  // namespace qv
