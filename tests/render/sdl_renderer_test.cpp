// The SDL renderer's pictures, drawn on the software renderer and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/soft_canvas.h"

namespace qv {
namespace {

using test::Rgb;
using test::SoftCanvas;

// Each test draws a frame through the Renderer of a SoftCanvas, ends it and then checks single
// pixels, sums or counts against what the drawing should leave. The fixture registers four sprites
// and uploads one-colour images for them, so any covered pixel shows a sprite's place and tint.
// The suite runs once with the renderer's surface off and once with it on, and both runs must meet
// the same expectations. Pixels are read only after end(), and a test that needs another size
// calls make_canvas before it draws.
constexpr Colour kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
constexpr SpriteId kSquare = 1, kBar = 2, kTwoFrames = 3, kWhiteSquare = 4;

class SoftRender : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    auto add = [&](SpriteId n, int frames, int w, int h, double xo, double yo) {
      SpriteInfo s;
      s.number = n;
      s.frames = frames;
      s.width = w;
      s.height = h;
      s.xorigin = xo;
      s.yorigin = yo;
      sprites.add(s);
    };
    add(kSquare, 1, 10, 10, 0, 0);
    add(kBar, 1, 20, 4, 0, 2);  // origin at the middle of its left end
    add(kTwoFrames, 2, 10, 10, 0, 0);
    add(kWhiteSquare, 1, 10, 10, 5, 5);
    make_canvas(100, 100);
  }
  // Replaces the canvas and, with it, the renderer, so the surface switch and the textures have to
  // be set again here. References taken from r() before the call dangle afterwards. The sprite
  // table is kept.
  void make_canvas(int w, int h) {
    canvas = std::make_unique<SoftCanvas>(w, h, sprites);
    canvas->renderer().set_surface_enabled(GetParam());
    SpriteTextures& t = canvas->renderer().textures();
    // Images are 0xAARRGGBB while Colour is 0xBBGGRR: 0xFFFF0000 here is opaque red, but kRed is
    // 0x0000FF.
    t.put(kSquare, 0, test::solid_image(10, 10, 0xFF00C000));
    t.put(kBar, 0, test::solid_image(20, 4, 0xFFFFFF00));
    t.put(kTwoFrames, 0, test::solid_image(10, 10, 0xFFFF0000));
    t.put(kTwoFrames, 1, test::solid_image(10, 10, 0xFF0000FF));
    t.put(kWhiteSquare, 0, test::solid_image(10, 10, 0xFFFFFFFF));
  }
  Renderer& r() { return canvas->renderer(); }
  // Means "something was drawn here" only on a frame cleared to black.
  bool ink(int x, int y) { return !(canvas->at(x, y) == Rgb{0, 0, 0}); }

  // Declared before the canvas so that it is destroyed after it; the canvas is built on this
  // table.
  SpriteTable sprites;
  std::unique_ptr<SoftCanvas> canvas;
};

INSTANTIATE_TEST_SUITE_P(Surface, SoftRender, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SurfaceOn" : "SurfaceOff"; });

TEST_P(SoftRender, FourCornerColoursStayAtTheirCornersWhateverTheOrderOfThePoints) {
  struct Case {
    double x1, y1, x2, y2;
  } cases[] = {{10, 10, 90, 90}, {90, 90, 10, 10}, {90, 10, 10, 90}, {10, 90, 90, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    canvas->begin(0, 0, 100, 100);
    // Colours go clockwise from the top left: red, green, blue, white. They belong to the corners
    // on screen, not to the order in which the points are given.
    r().rectangle(c.x1, c.y1, c.x2, c.y2, kRed, kGreen, kBlue, kWhite, 1, false);
    canvas->end();
    // One or two px inside an 80 px box the gradient has moved a channel by only a few units,
    // which the limits of 200 and 60 easily allow.
    Rgb tl = canvas->at(11, 11), tr = canvas->at(88, 11), br = canvas->at(88, 88),
        bl = canvas->at(11, 88);
    EXPECT_TRUE(tl.r > 200 && tl.g < 60 && tl.b < 60) << tl;
    EXPECT_TRUE(tr.g > 200 && tr.r < 60 && tr.b < 60) << tr;
    EXPECT_TRUE(br.b > 200 && br.r < 60 && br.g < 60) << br;
    EXPECT_TRUE(bl.r > 200 && bl.g > 200 && bl.b > 200) << bl;
    EXPECT_EQ(canvas->at(5, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(canvas->at(95, 95), (Rgb{0, 0, 0}));
  }
}

TEST_P(SoftRender, AlphaAboveOneIsOpaqueAndBelowBlends) {
  canvas->begin(0, 0, 100, 100);
  r().rectangle(0, 0, 50, 50, kWhite, 2.5);
  r().rectangle(50, 0, 100, 50, kWhite, 0.5);
  r().sprite(kWhiteSquare, 0, 25, 75, 1, 1, 0, kWhite, 3);
  canvas->end();
  EXPECT_EQ(canvas->at(25, 25), (Rgb{255, 255, 255}));
  // White at 0.5 over black is 127.5, so the tolerance covers rounding.
  Rgb half = canvas->at(75, 25);
  EXPECT_NEAR(half.r, 128, 3);
  EXPECT_EQ(canvas->at(25, 75), (Rgb{255, 255, 255}));
}

TEST_P(SoftRender, InvalidSpritesDrawNothing) {
  canvas->begin(0, 0, 100, 100);
  for (SpriteId bad : {999, kNone, -1}) {
    r().sprite(bad, 0, 50, 50, 1, 1, 0, kWhite, 1);
    r().sprite_stretched(bad, 0, 0, 0, 100, 100, kWhite, 1);
  }
  canvas->end();
  EXPECT_EQ(canvas->count_not({0, 0, 0}), 0);
}

TEST_P(SoftRender, SpritesTurnAboutTheirOriginAndNegativeScaleMirrors) {
  // The bar reaches 20 px to the right of its origin at (50, 50) when drawn plainly.
  struct Case {
    const char* name;
    double xscale, yscale, angle;
    int in_x, in_y, out_x, out_y;
  } cases[] = {
      {"plain", 1, 1, 0, 65, 50, 40, 50},
      {"mirrored", -1, 1, 0, 35, 50, 60, 50},
      {"turned 90 ccw points up", 1, 1, 90, 50, 35, 60, 50},
      {"turned 180", 1, 1, 180, 35, 50, 60, 50},
      {"twice as long", 2, 1, 0, 85, 50, 40, 50},
      {"mirrored and turned 90 points down", -1, 1, 90, 50, 65, 50, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas->begin(0, 0, 100, 100);
    // Scale applies before the turn. In the last case the bar's far end first flips to the left
    // and then turns 90 degrees counter-clockwise to point down, inking (50, 65). Turning first
    // and mirroring afterwards would ink (50, 35), which is that case's empty point.
    r().sprite(kBar, 0, 50, 50, c.xscale, c.yscale, c.angle, kWhite, 1);
    canvas->end();
    EXPECT_TRUE(ink(c.in_x, c.in_y));
    EXPECT_FALSE(ink(c.out_x, c.out_y));
  }
}

TEST_P(SoftRender, BlendColourTintsAndFramesWrap) {
  canvas->begin(0, 0, 100, 100);
  r().sprite(kWhiteSquare, 0, 20, 20, 1, 1, 0, kRed, 1);    // 0xBBGGRR: red
  r().sprite(kTwoFrames, 3, 40, 40, 1, 1, 0, kWhite, 1);    // frame 3 of 2 is frame 1
  // Rounding to the nearest frame would pick frame 1, which is blue, instead of the red frame 0.
  r().sprite(kTwoFrames, 0.9, 60, 60, 1, 1, 0, kWhite, 1);  // fractional frames round down
  canvas->end();
  EXPECT_EQ(canvas->at(20, 20), (Rgb{255, 0, 0}));
  EXPECT_EQ(canvas->at(45, 45), (Rgb{0, 0, 255}));
  EXPECT_EQ(canvas->at(65, 65), (Rgb{255, 0, 0}));
}

TEST_P(SoftRender, StretchedSpriteFillsItsRectangleAndIgnoresTheOrigin) {
  canvas->begin(0, 0, 100, 100);
  // Covers x 20..80 and y 20..50. If the origin (5, 5) counted, the scale of 6 by 3 would shift
  // the picture by 30 and 15 px, inking (18, 18) and leaving (78, 48) empty.
  r().sprite_stretched(kWhiteSquare, 0, 20, 20, 60, 30, kWhite, 1);
  canvas->end();
  EXPECT_TRUE(ink(21, 21));
  EXPECT_TRUE(ink(78, 48));
  EXPECT_FALSE(ink(18, 18));
  EXPECT_FALSE(ink(50, 52));
}

TEST_P(SoftRender, AdditiveAddsAndInvertingTurnsEveryChannelOverWhateverTheAlpha) {
  const Colour clear = 0x204060;  // r 0x60, g 0x40, b 0x20
  canvas->begin(0, 0, 100, 100, clear);
  r().set_blend(BlendMode::Additive);
  r().rectangle(0, 0, 50, 100, 0x303030, 1);
  r().set_blend(BlendMode::Invert);
  r().rectangle(50, 0, 100, 50, kWhite, 0.3);
  // The blend mode stays set between draws, so it must be put back before the last rectangle,
  // which then replaces the clear colour instead of inverting it.
  r().set_blend(BlendMode::Normal);
  r().rectangle(50, 50, 100, 100, 0x303030, 1);
  canvas->end();
  // Channel by channel: 0x60 + 0x30 = 0x90, 0x40 + 0x30 = 0x70, 0x20 + 0x30 = 0x50.
  EXPECT_EQ(canvas->at(25, 25), (Rgb{0x90, 0x70, 0x50}));
  // 0xFF - 0x60 = 0x9F and so on for the other channels; an alpha of 0.3 that counted would leave
  // a mix.
  EXPECT_EQ(canvas->at(75, 25), (Rgb{0x9F, 0xBF, 0xDF}));
  EXPECT_EQ(canvas->at(75, 75), (Rgb{0x30, 0x30, 0x30}));
}

TEST_P(SoftRender, LinesAndOutlines) {
  canvas->begin(0, 0, 100, 100);
  r().line(10, 20, 90, 20, 3, kWhite, 1);
  r().line(10, 30, 90, 90, 1, kWhite, 1);
  r().rectangle(20, 40, 60, 70, kWhite, 1, true);
  canvas->end();
  EXPECT_TRUE(ink(50, 20));
  EXPECT_FALSE(ink(50, 24));
  // The line falls 60 px over 80, so at x 50 it is at 30 + 40 * 0.75 = 60; one px either way
  // allows for rounding.
  EXPECT_TRUE(ink(50, 60) || ink(50, 59) || ink(50, 61));  // on the diagonal
  EXPECT_TRUE(ink(40, 40));                                // top edge
  EXPECT_TRUE(ink(20, 55));                                // left edge
  // The diagonal crosses the box too, but at x 40 it is at y 52.5, clear of this point.
  EXPECT_FALSE(ink(40, 55));                               // inside stays empty
}

TEST_P(SoftRender, FarOffAndNonsenseCoordinatesAreSafe) {
  canvas->begin(0, 0, 100, 100);
  // A gradient whose blue end lies ten million px above: all red near its bottom.
  r().rectangle(-1e7, -1e7, 1e7, 50, kBlue, kBlue, kRed, kRed, 1, false);
  r().line(-1e9, 80, 1e9, 80, 3, kGreen, 1);
  r().rectangle(std::nan(""), 0, 10, 10, kWhite, 1);
  r().sprite(kSquare, std::nan(""), 90, 90, 1, 1, 0, kWhite, 1);  // frame 0
  // 1e300 is both the frame and the x scale. Casting such a value, or NaN, straight to int is
  // undefined in C++, so the frame must be brought into range first.
  r().sprite(kSquare, 1e300, 0, 90, 1e300, 1, 0, kWhite, 1);
  canvas->end();
  // If the corner colours were moved to the display's edge when clipping, y 1 would be nearly
  // blue.
  for (int y : {1, 48}) EXPECT_EQ(canvas->at(50, y), (Rgb{255, 0, 0})) << y;
  EXPECT_EQ(canvas->at(50, 52), (Rgb{0, 0, 0}));
  EXPECT_EQ(canvas->at(50, 80), (Rgb{0, 255, 0}));
  EXPECT_EQ(canvas->at(95, 95), (Rgb{0, 0xC0, 0}));
}

TEST_P(SoftRender, TheViewIsStretchedOverTheDisplayAndScreenSpaceIsInDisplayPx) {
  make_canvas(400, 200);
  canvas->begin(100, 50, 200, 100);  // room (100..300, 50..150), twice the size on screen
  // Display x is (150 - 100) * 2 = 100 to (160 - 100) * 2 = 120, and y comes out the same.
  r().rectangle(150, 100, 160, 110, kWhite, 1);
  r().begin_screen_space();
  // Were the view still applied, x 300 would land at (300 - 100) * 2 = 400, just off the display.
  r().rectangle(300, 10, 310, 20, kRed, 1);
  canvas->end();
  EXPECT_TRUE(ink(101, 101));
  EXPECT_TRUE(ink(118, 118));
  EXPECT_FALSE(ink(97, 97));
  EXPECT_FALSE(ink(122, 122));
  EXPECT_EQ(canvas->at(305, 15), (Rgb{255, 0, 0}));
  EXPECT_FALSE(ink(312, 15));
}

TEST_P(SoftRender, TheViewAngleTurnsThePictureAboutTheDisplayCentre) {
  View v;
  v.w = 100, v.h = 100, v.angle = 180;
  r().begin_frame(v, 100, 100, kBlack);
  r().rectangle(0, 0, 20, 20, kWhite, 1);
  canvas->end();
  // Half a turn about (50, 50) takes (10, 10) to (90, 90).
  EXPECT_TRUE(ink(90, 90));
  EXPECT_FALSE(ink(10, 10));
}

TEST_P(SoftRender, TextBreaksLinesAtHashAndAligns) {
  make_canvas(300, 200);
  double skip = r().text_height("A", 0);
  // The row checks below use the line height as their band; a tiny one would make them empty.
  ASSERT_GT(skip, 8);
  // The closing # opens a third, empty line that still counts in the height.
  EXPECT_EQ(r().text_height("AB#CD#", 0), 3 * skip);
  // The width is that of the widest line, not the sum.
  EXPECT_EQ(r().text_width("WWWW#I", 0), r().text_width("WWWW", 0));

  // Searches a half-open box, clamped to the canvas so no read falls outside it.
  auto ink_in = [&](int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, y0); y < std::min(canvas->h(), y1); ++y)
      for (int x = std::max(0, x0); x < std::min(canvas->w(), x1); ++x)
        if (ink(x, y)) return true;
    return false;
  };
  int s = static_cast<int>(skip);
  canvas->begin(0, 0, 300, 200);
  TextStyle style;
  r().text(10, 10, "AB#CD", style);  // left, top
  style.halign = HAlign::Right;
  style.valign = VAlign::Bottom;
  r().text(200, 150, "XYZ", style);
  canvas->end();
  EXPECT_TRUE(ink_in(10, 10, 100, 10 + s));          // first line
  EXPECT_TRUE(ink_in(10, 10 + s, 100, 10 + 2 * s));  // second line
  EXPECT_FALSE(ink_in(10, 10 + 2 * s, 100, 10 + 3 * s));
  // The block ends at the anchor (200, 150), so ink lies left of and above it.
  EXPECT_TRUE(ink_in(150, 150 - s, 200, 150));  // right and bottom aligned
  EXPECT_FALSE(ink_in(200, 100, 300, 200));
  EXPECT_FALSE(ink_in(150, 150, 200, 200));
}

TEST_P(SoftRender, TextColoursMakeAVerticalGradientAndAlphaFades) {
  make_canvas(300, 100);
  canvas->begin(0, 0, 300, 100);
  TextStyle style;
  style.font = 2;
  // Entries 0 and 1 colour the top of the text, 2 and 3 the bottom.
  style.colours[0] = style.colours[1] = kRed;
  style.colours[2] = style.colours[3] = kBlue;
  r().text(10, 10, "MMMM", style);
  TextStyle faint;
  faint.font = 2;
  faint.alpha = 0.25;
  r().text(160, 10, "MMMM", faint);
  canvas->end();
  double h = r().text_height("M", 2);
  long top_r = 0, top_b = 0, bottom_r = 0, bottom_b = 0;
  int faint_max = 0;
  // The black background adds nothing, so the sums weigh only the glyphs' red and blue in each
  // half.
  for (int y = 10; y < 10 + h; ++y) {
    for (int x = 10; x < 150; ++x) {
      Rgb c = canvas->at(x, y);
      (y < 10 + h / 2 ? top_r : bottom_r) += c.r;
      (y < 10 + h / 2 ? top_b : bottom_b) += c.b;
    }
    for (int x = 160; x < 300; ++x) faint_max = std::max(faint_max, canvas->at(x, y).r);
  }
  EXPECT_GT(top_r, top_b);
  EXPECT_GT(bottom_b, bottom_r);
  // A full channel at alpha 0.25 over black is about 64; the bounds leave room for smoothed glyph
  // edges.
  EXPECT_GT(faint_max, 30);
  EXPECT_LT(faint_max, 90);
}

}  // namespace
}  // namespace qv
