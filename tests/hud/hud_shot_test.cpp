// The HUD as the software renderer paints it at full, half and empty life: the fills end
// where the geometry says. The pictures stay in QV_HUD_SHOTS when that is set, to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "art/painted_artwork.h"
#include "core/game.h"
#include "core/hud/fight_hud.h"
#include "engine/sdl/shot.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

bool greenish(std::uint32_t argb) {
  return ((argb >> 8) & 0xFF) > 200 && ((argb >> 16) & 0xFF) < 230;
}

TEST(HudShot, FullHalfAndEmptyLifeFillTheirShare) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.run(200);  // past the start banner
  PaintedArtwork art(f.game.config.data_dir);
  ShotRenderer shots(1280, 720, f.game.sprites, art);
  ASSERT_TRUE(shots.ok());
  const char* keep = std::getenv("QV_HUD_SHOTS");
  for (double share : {1.0, 0.5, 0.0}) {
    f.g().p1hp = f.g().p1maxhp * share;
    f.g().pchp = f.g().pcmaxhp * share;
    f.run(1);
    const Image& img =
        shots.render(f.renderer.last(), f.renderer.view(), f.renderer.clear_colour());
    ASSERT_EQ(img.w, 1280);
    const View& v = f.renderer.view();
    const double scale = 1280 / v.w, len = bar_length(v.w);
    const int row = static_cast<int>(16 * scale);
    auto px = [&](double hud_x) { return img.at(static_cast<int>(hud_x * scale), row); };
    if (share > 0) {
      EXPECT_TRUE(greenish(px(48 + len * share - 3))) << share;
      EXPECT_TRUE(greenish(px(v.w - 49 - len * share + 3))) << share;
    }
    if (share < 1) {
      EXPECT_FALSE(greenish(px(48 + len * share + 3))) << share;
      EXPECT_FALSE(greenish(px(v.w - 49 - len * share - 3))) << share;
    }
    if (keep)
      shots.write_png(std::string(keep) + "/hud_" + std::to_string(int(share * 100)) + ".png");
  }
}

}  // namespace
}  // namespace qv::test
