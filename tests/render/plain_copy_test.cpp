// The software renderer's plain copies and fills draw what its triangles draw: a fight-like
// frame both ways, and the pieces a copy is cut into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL_image.h>

#include "art/painted_artwork.h"
#include "engine/draw_replay.h"
#include "engine/sdl/copy_plan.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/shot.h"
#include "tests/support/manifest_check.h"

namespace qv {
namespace {

// Sprite numbers of the manifest.
constexpr SpriteId kFace = 0, kAura = 2, kBlast = 4, kStand = 5, kBlock = 12, kExplosion = 1046,
                   kDust = 1048, kKeys = 1054, kBanner = 1056, kGlow = 1041, kFront = 1104,
                   kFar = 1105, kNear = 1106, kSky = 1112, kFloor = 1116;

// A fight frame as the game draws one, at the view size a 1280x720 phone shows, with every
// kind of quad: opaque, translucent and fully transparent parts, tints, fades, mirrors, turns,
// gradients, outlines, lines, text, the three blends, pieces past the edges, screen space.
// The pictures wider than a few hundred px are left out: the software triangles place their
// texels up to hundreds of px wrong (AnchorsBigPicturesWhereTheyBelong checks the copies).
void draw_fight_frame(RecordingRenderer& r, const View& view) {
  r.begin_frame(view, 1280, 720, 0x302010);
  for (double x = 448; x < 1216; x += 64) r.sprite(kSky, 0, x, 0, 1, 1, 0, kWhite, 1);
  for (double x = 0; x < 1600; x += 400) r.sprite(kFloor, 0, x, 540, 1, 1, 0, kWhite, 1);
  r.sprite(kAura, 1, 840.3, 540, 1, 1, 0, kWhite, 1);
  r.sprite(kStand, 2, 840.3, 540, 1, 1, 0, kWhite, 1);
  r.sprite(kBlock, 0, 920.7, 540, -1, 1, 0, kWhite, 1);   // facing left
  r.sprite(kStand, 1, 1000, 520, 1, -1, 0, 0x80FF80, 1);  // upside down and tinted
  r.sprite(kStand, 0, 760, 540, 1, 1, 0, kWhite, 0.5);
  r.sprite(kStand, 3, 505, 560, 1, 1, 0, kWhite, 1);       // past the left edge
  r.sprite(kStand, 3, 700, 540, 1.5, 1.25, 0, kWhite, 1);  // grown
  for (int i = 0; i < 12; ++i) {
    r.sprite(kDust, i % 3, 640 + i * 13.7, 530 + (i % 4) * 2.5, 1, 1, i * 31.0, kWhite,
             0.2 + i * 0.07);
  }
  r.sprite(kBlast, 2, 905.3, 527.6, 1, 1, 270.7, kWhite, 1);
  r.sprite(kExplosion, 3, 913.2, 532.2, 1, 1, 0, kWhite, 1);
  r.set_blend(BlendMode::Additive);
  r.sprite(kGlow, 2, 980, 500, 1, 1, 0, kWhite, 0.8);
  r.rectangle(600, 300, 700, 360, 0x203040, 1);
  r.set_blend(BlendMode::Invert);
  r.rectangle(720, 300, 780, 360, kWhite, 0.6);
  r.set_blend(BlendMode::Normal);
  // The bars: black frames, fills fading from light to full colour, one grown leftwards.
  r.rectangle(552, 208, 843.5, 224, kBlack, 1);
  r.rectangle(553, 209, 841.5, 223, 0xC8FFC8, 0xC8FFC8, 0x00FF00, 0x00FF00, 1, false);
  r.rectangle(552, 224, 843.5, 232, kBlack, 1);
  r.rectangle(553, 225, 841.5, 231, 0xFFFFC8, 0xFFFFC8, 0xFFFF00, 0xFFFF00, 1, false);
  r.rectangle(1166, 209, 876.5, 223, 0xC8FFC8, 0xC8FFC8, 0x00FF00, 0x00FF00, 1, false);
  r.rectangle(1166, 225, 1146.7, 231, 0xFFFFC8, 0xFFFFC8, 0xFFFF00, 0xFFFF00, 0.7, false);
  r.rectangle(600, 250, 700, 280, 0x0000FF, 0x00FF00, 0xFF0000, kWhite, 1, false);
  r.rectangle(560, 380, 640, 420, 0x00C0FF, 1, true);
  r.rectangle(650, 380, 700, 420, 0xFF00FF, 0.5);
  r.line(560, 440, 700, 470, 3, kWhite, 1);
  r.sprite(kFace, 0, 512, 208, 1, 1, 0, kWhite, 1);
  r.sprite(kFace, 0, 1167, 208, -1, 1, 0, kWhite, 1);
  r.begin_screen_space();
  r.sprite_stretched(kKeys, 0, 914, 600, 120, 120, kWhite, 1);
  r.sprite_stretched(kKeys, 1, 1037, 477, 120, 120, kWhite, 1);
  r.sprite_stretched(kKeys, 5, -30, 480, 120, 120, kWhite, 1);  // past the left edge
  r.sprite_stretched(kKeys, 9, 1200, 394, 80, 80, kWhite, 0.6);
  TextStyle name;
  name.font = 2;
  r.text(40, 60, "Arvel#Player One", name);
  TextStyle title;
  title.font = 0;
  title.halign = HAlign::Center;
  title.colours[2] = title.colours[3] = 0x00C0FF;
  r.text(640, 100, "ROUND 1", title);
  r.end_frame();
}

// Pixels of `a` that no pixel of `b` at most one px away matches within 24 in every channel:
// an edge that nearest sampling rounds the other way still matches, a moved part does not.
long mismatches(const Image& a, const Image& b) {
  auto close = [](std::uint32_t p, std::uint32_t q) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) >
          24) {
        return false;
      }
    }
    return true;
  };
  long n = 0;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) {
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          int bx = x + dx, by = y + dy;
          matched = bx >= 0 && by >= 0 && bx < b.w && by < b.h && close(a.at(x, y), b.at(bx, by));
        }
      }
      n += !matched;
    }
  }
  return n;
}

void save(const Image& img, const std::string& name) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(img.pixels.data()), img.w,
                                         img.h, 32, img.w * 4, SDL_PIXELFORMAT_ARGB8888);
  const auto path = std::filesystem::path(QV_TEST_BIN_DIR) / name;
  if (s) IMG_SavePNG(s, path.string().c_str());
  if (s) SDL_FreeSurface(s);
}

// The PNGs stay in the build folder (plain_copy_fast.png, plain_copy_triangles.png).
TEST(PlainCopy, AFightFrameLooksTheSameAsWithTrianglesOnly) {
  const SpriteTable& sprites = test::manifest_sprites();
  const PaintedArtwork art(QV_DATA_DIR);
  RecordingRenderer rec;
  const View view{504, 200, 711, 400, 0};
  draw_fight_frame(rec, view);
  ShotRenderer shots(1280, 720, sprites, art);
  ASSERT_TRUE(shots.ok());
  const Image fast = shots.render(rec.last(), view, rec.clear_colour());
  const Image again = shots.render(rec.last(), view, rec.clear_colour());  // with kept copies
  shots.renderer()->set_geometry_only(true);
  const Image triangles = shots.render(rec.last(), view, rec.clear_colour());
  save(fast, "plain_copy_fast.png");
  save(triangles, "plain_copy_triangles.png");

  EXPECT_EQ(mismatches(fast, again), 0);
  // Both ways against each other: isolated pixels on sprite outlines, where one way samples
  // the texel beside the other's (about 0.2 % of this frame), never a part moved or missing.
  const long allowed = static_cast<long>(fast.pixels.size() / 250);
  EXPECT_LT(mismatches(fast, triangles), allowed);
  EXPECT_LT(mismatches(triangles, fast), allowed);
  long inked = 0;  // no blank picture passes
  for (std::uint32_t p : fast.pixels) inked += (p & 0xFFFFFF) != 0x102030;
  EXPECT_GT(inked, static_cast<long>(fast.pixels.size() / 2));
}

// Copies done by hand into the shot's picture against SDL's own copies of the same pieces:
// the same pixels in the same places, colours apart by rounding only (SDL's blitters divide by
// 256 and drop the fraction, ours round to nearest: SDL's are darker by a step or two).
TEST(PlainCopy, CopiesByHandMatchSdlsCopies) {
  const SpriteTable& sprites = test::manifest_sprites();
  const PaintedArtwork art(QV_DATA_DIR);
  RecordingRenderer rec;
  const View view{504, 200, 711, 400, 0};
  draw_fight_frame(rec, view);
  // On top, in display px: the banner over the whole screen and a mirrored, squashed, faded
  // shadow of a fighter.
  rec.begin_frame(view, 1280, 720, 0x302010);
  replay_calls(rec.last(), rec);
  rec.sprite_stretched(kBanner, 1, 0, 0, 1280, 720, kWhite, 1);
  rec.sprite(kStand, 2, 300.3, 640, -2, -1.2, 0, kBlack, 0.6);
  rec.end_frame();
  ShotRenderer shots(1280, 720, sprites, art);
  ASSERT_TRUE(shots.ok());
  const Image by_hand = shots.render(rec.last(), view, rec.clear_colour());
  shots.renderer()->set_direct_target(nullptr);
  const Image by_sdl = shots.render(rec.last(), view, rec.clear_colour());
  save(by_hand, "plain_copy_by_hand.png");
  int worst = 0;
  long apart = 0, far_apart = 0;
  for (std::size_t i = 0; i < by_hand.pixels.size(); ++i) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
      most = std::max(most, std::abs(static_cast<int>((by_hand.pixels[i] >> shift) & 0xFF) -
                                     static_cast<int>((by_sdl.pixels[i] >> shift) & 0xFF)));
    }
    worst = std::max(worst, most);
    apart += most > 0;
    far_apart += most > 2;
  }
  // Where several translucent pictures lie on each other SDL's losses add up.
  EXPECT_LE(worst, 6);
  EXPECT_LT(far_apart, static_cast<long>(by_hand.pixels.size() / 100));
  EXPECT_GT(apart, 0);  // the copies by hand did run
}

// The big pictures (background layers, the banner) scaled 1.8 and 3.2 times, some of them
// reaching past the edges, against the painted pictures scaled by nearest texels and blended
// over black here.
TEST(PlainCopy, AnchorsBigPicturesWhereTheyBelong) {
  const SpriteTable& sprites = test::manifest_sprites();
  const PaintedArtwork art(QV_DATA_DIR);
  struct Case {
    SpriteId sprite;
    int frame;
    double x, y, w, h;  // room px; the view shows (504, 200, 711, 400) on 1280x720
  } cases[] = {{kFar, 0, 381.465, 0, 1100, 600},
               {kNear, 0, 600.7, 100, 1300, 600},
               {kFront, 0, 0, 0, 1600, 600},
               {kBanner, 1, 504, 200, 711, 400}};
  ShotRenderer shots(1280, 720, sprites, art);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    RecordingRenderer rec;
    const View view{504, 200, 711, 400, 0};
    rec.begin_frame(view, 1280, 720, kBlack);
    rec.sprite_stretched(c.sprite, c.frame, c.x, c.y, c.w, c.h, kWhite, 1);
    rec.end_frame();
    const Image& shot = shots.render(rec.last(), view, kBlack);
    const Image src = art.paint(*sprites.find(c.sprite), c.frame);
    Image expected(1280, 720);
    const double k = 1280.0 / 711, left = (c.x - 504) * k, top = (c.y - 200) * k;
    for (int y = 0; y < 720; ++y) {
      for (int x = 0; x < 1280; ++x) {
        const double u = (x + 0.5 - left) / (c.w * k), v = (y + 0.5 - top) / (c.h * k);
        std::uint32_t out = 0xFF000000u;
        if (u >= 0 && u < 1 && v >= 0 && v < 1) {
          const std::uint32_t p = src.at(static_cast<int>(u * src.w), static_cast<int>(v * src.h));
          const std::uint32_t a = p >> 24;
          for (int shift : {0, 8, 16}) out |= (((p >> shift) & 0xFF) * a / 255) << shift;
        }
        expected.at(x, y) = out;
      }
    }
    EXPECT_LT(mismatches(shot, expected), 200);
    EXPECT_LT(mismatches(expected, shot), 200);
  }
}

// A picture of `w` x `h` with ink from its alpha rows: '.' clear, '+' half, '#' opaque; each
// row string is repeated across the width.
Image rows_picture(int w, const std::vector<std::string>& rows) {
  Image img(w, static_cast<int>(rows.size()));
  for (int y = 0; y < img.h; ++y) {
    const std::string& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < w; ++x) {
      char c = row[static_cast<std::size_t>(x) % row.size()];
      img.at(x, y) = c == '#' ? 0xFF808080u : c == '+' ? 0x80808080u : 0u;
    }
  }
  return img;
}

TEST(PlainCopy, CoverageFindsTheInkBoxAndItsLongestOpaqueRun) {
  Image img = rows_picture(12, {"....", "....", ".+..", "####", "####", "#+##", "####"});
  Coverage c = coverage_of(img);
  EXPECT_EQ(c.x0, 0);
  EXPECT_EQ(c.x1, 12);
  EXPECT_EQ(c.y0, 2);
  EXPECT_EQ(c.y1, 7);
  EXPECT_EQ(c.solid_y0, 3);
  EXPECT_EQ(c.solid_y1, 5);
  Coverage none = coverage_of(rows_picture(4, {"....", "...."}));
  EXPECT_EQ(none.x1, none.x0);
  EXPECT_EQ(plan_copy(none, 4, 2, 8, 4).above.w, 0);
}

// Every inked pixel of the picture scaled by nearest texels lies in a piece, and the solid
// piece holds only opaque ones, at the sizes the game shows pictures.
TEST(PlainCopy, ThePiecesHoldAllInkAndTheSolidOneOnlyOpaquePixels) {
  const Image src =
      rows_picture(20, {"....................", "......++............", "...#################",
                        "####", "####", "####", "#+##", "####", "####", "....", "..+."});
  const Coverage cover = coverage_of(src);
  struct Size {
    int w, h;
  } sizes[] = {{20, 11}, {36, 19}, {36, 20}, {10, 5}, {57, 31}, {21, 12}, {19, 10}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    const CopyPlan plan = plan_copy(cover, src.w, src.h, s.w, s.h);
    auto in = [](const SDL_Rect& r, int x, int y) {
      return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    };
    for (int y = 0; y < s.h; ++y) {
      for (int x = 0; x < s.w; ++x) {
        const std::uint32_t p = src.at(std::min(src.w - 1, (2 * x + 1) * src.w / (2 * s.w)),
                                       std::min(src.h - 1, (2 * y + 1) * src.h / (2 * s.h)));
        const bool pieces = in(plan.above, x, y) || in(plan.solid, x, y) || in(plan.below, x, y);
        if (p >> 24) {
          EXPECT_TRUE(pieces) << x << "," << y;
        }
        if (in(plan.solid, x, y)) {
          EXPECT_EQ(p >> 24, 0xFFu) << x << "," << y;
        }
      }
    }
    if (s.h == src.h || 2 * s.h >= 3 * src.h) {  // a margin of a px each side fits
      EXPECT_GT(plan.solid.h, 0);
    }
    EXPECT_EQ(plan.above.y + plan.above.h, plan.solid.y);
    EXPECT_EQ(plan.solid.y + plan.solid.h, plan.below.y);
  }
}

}  // namespace
}  // namespace qv
