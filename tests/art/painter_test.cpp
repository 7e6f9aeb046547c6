// The painter: every sprite at its manifest size, deterministic, and fighters told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "art/painter.h"
#include "tests/support/manifest_check.h"

namespace qv {
namespace {

using test::manifest_sprites;

// The data folder's figures, read once.
const art::FigureTable& data_figures() {
  static const art::FigureTable t = [] {
    art::FigureTable table;
    table.load_tsv(std::string(QV_DATA_DIR) + "/figures.tsv");
    return table;
  }();
  return t;
}

Image paint(const SpriteInfo& s, int frame) {
  return paint_sprite_frame(s, frame, data_figures());
}

// The top byte of a pixel is its alpha. Only values above 32 of 255 count, so a picture made of
// faint traces is still treated as blank.
int opaque_pixels(const Image& img) {
  return static_cast<int>(std::count_if(img.pixels.begin(), img.pixels.end(),
                                        [](std::uint32_t p) { return (p >> 24) > 32; }));
}

// Share of pixels (over those opaque in either picture) whose colour differs clearly.
double difference(const Image& a, const Image& b) {
  // Here both counts the pixels visible in at least one of the pictures, and differ counts those
  // among them whose colour is clearly different.
  int both = 0, differ = 0;
  // Pixels are paired by index with a's size as the bound, so b needs at least as many pixels as
  // a, and the same width for the pairs to be the same places.
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    std::uint32_t p = a.pixels[i], q = b.pixels[i];
    // Skips places that are nearly transparent in both pictures. Shared background would otherwise
    // enlarge the total and make all pairs look alike.
    if ((p >> 24) < 32 && (q >> 24) < 32) continue;
    ++both;
    int d = 0;
    // Adds the differences of all four bytes, alpha included. A change of 30 in three channels
    // gives 90 and does not count; 31 in each gives 93 and does.
    for (int sh = 0; sh < 32; sh += 8) d += std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF));
    if (d > 90) ++differ;
  }
  // Two blank pictures give 0, meaning no difference, instead of a division by zero.
  return both ? static_cast<double>(differ) / both : 0;
}

TEST(Painter, EverySpriteFramePaintsAtItsManifestSize) {
  for (const SpriteInfo& s : manifest_sprites().all()) {
    SCOPED_TRACE(std::to_string(s.number) + " " + s.name + " " + s.look);
    // First and last frame: the ones animations start from and stop on.
    for (int f : {0, s.frames - 1}) {
      Image img = paint(s, f);
      ASSERT_EQ(img.w, s.width);
      ASSERT_EQ(img.h, s.height);
      ASSERT_EQ(img.pixels.size(), static_cast<std::size_t>(s.width) * s.height);
      if (s.look != "empty") {
        EXPECT_GT(opaque_pixels(img), 0) << "frame " << f << " is blank";
      }
      // No magenta placeholder: every look is painted by its own painter.
      EXPECT_NE(img.pixels.front(), 0xFFFF00FFu);
    }
  }
}

TEST(Painter, PaintingIsDeterministicAndFramesWrap) {
  const SpriteInfo* s = manifest_sprites().find(std::string_view("s_arvel_move"));
  ASSERT_NE(s, nullptr);
  Image a = paint(*s, 2), b = paint(*s, 2);
  EXPECT_EQ(a.pixels, b.pixels);
  EXPECT_EQ(paint(*s, 2 + s->frames).pixels, a.pixels);
  EXPECT_EQ(paint(*s, -1).pixels, paint(*s, s->frames - 1).pixels);
  EXPECT_NE(paint(*s, 0).pixels, a.pixels) << "a walk cycle moves";
}

// The figures come from the table the caller hands over (the data folder's, through the
// game's config), never from a table of the painter's own.
TEST(Painter, FightersWearTheFiguresOfTheTableGiven) {
  const SpriteInfo* s = manifest_sprites().find(std::string_view("s_arvel_stand"));
  ASSERT_NE(s, nullptr);
  const art::FigureTable none;
  EXPECT_NE(paint_sprite_frame(*s, 0, none).pixels, paint(*s, 0).pixels);
  EXPECT_EQ(
      paint_sprite_frame(*s, 0, none).pixels,
      paint_sprite_frame(*manifest_sprites().find(std::string_view("s_korlin_stand")), 0, none)
          .pixels)
      << "without their figures two fighters are the same grey stand-in";
}

TEST(Painter, UnknownLookPaintsAVisiblePlaceholder) {
  SpriteInfo s;
  s.number = 9999;
  s.width = 10;
  s.height = 6;
  s.look = "no_such_kind:1";
  EXPECT_FALSE(look_is_known(s.look));
  Image img = paint(s, 0);
  EXPECT_EQ(img.w, 10);
  EXPECT_EQ(img.h, 6);
  EXPECT_EQ(img.pixels.front(), 0xFFFF00FFu);
  s.width = 0;  // a broken size still gives a picture to draw
  EXPECT_EQ(paint(s, 0).w, 1);
}

// Players tell the 44 fighters apart by their stand pose: every pair differs clearly.
TEST(Painter, TheFortyFourStandPosesAreToldApart) {
  std::vector<std::pair<std::string, Image>> stands;
  for (const SpriteInfo& s : manifest_sprites().all()) {
    const auto& n = s.name;
    if (n.size() > 6 && (n.ends_with("_stand") || n.ends_with("_stand_r")) && n != "s_empty")
      stands.push_back({n, paint(s, 0)});
  }
  ASSERT_EQ(stands.size(), 44u);
  double closest = 1;
  std::string pair;
  for (std::size_t i = 0; i < stands.size(); ++i) {
    for (std::size_t j = i + 1; j < stands.size(); ++j) {
      double d = difference(stands[i].second, stands[j].second);
      if (d < closest) {
        closest = d;
        pair = stands[i].first + " / " + stands[j].first;
      }
    }
  }
  EXPECT_GT(closest, 0.12) << "closest pair: " << pair;
}

TEST(Painter, HurtFramesShowThreeDifferentPoses) {
  const SpriteInfo* s = manifest_sprites().find(std::string_view("s_korlin_hurt"));
  ASSERT_NE(s, nullptr);
  Image level = paint(*s, 0), falling = paint(*s, 1), rising = paint(*s, 2);
  EXPECT_GT(difference(level, falling), 0.2);
  EXPECT_GT(difference(falling, rising), 0.2);
  EXPECT_GT(difference(level, rising), 0.2);
}

TEST(Painter, LeftFacingSetDiffersFromTheRightFacingOne) {
  const SpriteInfo* r = manifest_sprites().find(std::string_view("s_xandor_stand_r"));
  const SpriteInfo* l = manifest_sprites().find(std::string_view("s_xandor_stand_l"));
  ASSERT_TRUE(r && l);
  EXPECT_EQ(l->number, r->number + 1);
  EXPECT_NE(paint(*r, 0).pixels, paint(*l, 0).pixels);
}

}  // namespace
}  // namespace qv
