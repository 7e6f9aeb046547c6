// The HUD as the software renderer paints it: the fills end where the geometry says at full,
// half and empty life, and every frame and fill covers exactly its rows and columns. The
// pictures stay in QV_HUD_SHOTS when that is set, to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "art/painted_artwork.h"
#include "core/hud/fight_hud.h"
#include "engine/sdl/shot.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

std::uint8_t red(std::uint32_t argb) {
  return (argb >> 16) & 0xFF;
}
std::uint8_t green(std::uint32_t argb) {
  return (argb >> 8) & 0xFF;
}
std::uint8_t blue(std::uint32_t argb) {
  return argb & 0xFF;
}
bool greenish(std::uint32_t argb) {
  return green(argb) > 200 && red(argb) < 230;
}
bool black(std::uint32_t argb) {
  return red(argb) < 16 && green(argb) < 16 && blue(argb) < 16;
}

class HudShot : public ::testing::Test {
 protected:
  void SetUp() override {
    f.start_fight("rm_map_1");
    f.run(200);  // past the start banner
  }
  // The next frame at `life` (a share of the maximum) on both sides, the player's energy full
  // and the computer's at 90 % (full, it would transform and shake the view).
  const Image& render(ShotRenderer& shots, double life) {
    f.g().p1hp = f.g().p1maxhp * life;
    f.g().pchp = f.g().pcmaxhp * life;
    f.g().p1ki = f.g().p1maxki;
    f.g().pcki = f.g().pcmaxki * 0.9;
    f.run(1);
    const Image& img =
        shots.render(f.renderer.last(), f.renderer.view(), f.renderer.clear_colour());
    if (const char* keep = std::getenv("QV_HUD_SHOTS")) {
      shots.write_png(std::string(keep) + "/hud_" + std::to_string(img.w) + "_" +
                      std::to_string(int(life * 100)) + ".png");
    }
    return img;
  }
  // The picture's pixel at the middle of HUD pixel (a, b).
  std::uint32_t hud_px(const Image& img, double a, double b) const {
    const double scale = img.w / f.renderer.view().w;
    return img.at(static_cast<int>((a + 0.5) * scale), static_cast<int>((b + 0.5) * scale));
  }

  HeadlessGame f;
  PaintedArtwork art{f.data_dir()};
};

TEST_F(HudShot, FullHalfAndEmptyLifeFillTheirShare) {
  ShotRenderer shots(1280, 720, f.sprites(), art);
  ASSERT_TRUE(shots.ok());
  for (double share : {1.0, 0.5, 0.0}) {
    const Image& img = render(shots, share);
    ASSERT_EQ(img.w, 1280);
    const double vw = f.renderer.view().w, len = bar_length(vw);
    auto px = [&](double a) { return hud_px(img, a, 16); };
    if (share > 0) {
      EXPECT_TRUE(greenish(px(48 + len * share - 3))) << share;
      EXPECT_TRUE(greenish(px(vw - 49 - len * share + 3))) << share;
    }
    if (share < 1) {
      EXPECT_FALSE(greenish(px(48 + len * share + 3))) << share;
      EXPECT_FALSE(greenish(px(vw - 49 - len * share - 3))) << share;
    }
  }
}

// Full life: down a column through both bars of each side, then along the life fill's first
// row (above the pause button) across the bars' ends; the computer's face covers its frame's
// last column. Drawn at twice the view's size, every edge falls between two pixels.
TEST_F(HudShot, EachFrameAndFillCoversExactlyItsPixels) {
  const View& v = f.renderer.view();
  const double vw = v.w;
  ShotRenderer shots(static_cast<int>(2 * v.w), static_cast<int>(2 * v.h), f.sprites(), art);
  ASSERT_TRUE(shots.ok());
  ASSERT_EQ(v.w, std::floor(v.w)) << "a view of whole pixels";
  const Image& img = render(shots, 1);
  enum Look { Frame, Life, Energy, Outside };
  auto look_of = [](std::uint32_t argb) {
    if (black(argb)) return Frame;
    if (greenish(argb) && blue(argb) < 210) return Life;
    if (greenish(argb) && blue(argb) > 240) return Energy;
    return Outside;
  };
  auto expect_column = [&](double a) {
    for (int b = 7; b <= 33; ++b) {
      const Look want = b < 8 || b > 32                ? Outside
                        : b == 8 || b == 24 || b == 32 ? Frame
                        : b < 24                       ? Life
                                                       : Energy;
      EXPECT_EQ(look_of(hud_px(img, a, b)), want) << "HUD column " << a << ", row " << b;
    }
  };
  expect_column(60);
  expect_column(vw - 60);
  const struct {
    double a;
    Look want;
  } kFirstFillRow[] = {
      {vw / 2 - 18, Life},
      {vw / 2 - 17, Frame},
      {vw / 2 - 16, Frame},
      {vw / 2 - 15, Outside},
      {vw / 2 + 15, Outside},
      {vw / 2 + 16, Frame},
      {vw / 2 + 17, Life},
      {vw - 49, Life},
      {48, Frame},
      {49, Life},
  };
  for (const auto& c : kFirstFillRow)
    EXPECT_EQ(look_of(hud_px(img, c.a, 9)), c.want) << "HUD column " << c.a << ", row 9";
}

}  // namespace
}  // namespace qv::test
