// Where the twelve on-screen keys sit for a display size and a controls layout.
#include <gtest/gtest.h>

#include "core/android_control.h"

namespace qv {
namespace {

// Checks screen_key_layout as a pure calculation: a display size and layout number go in, and
// twelve keys with corner, size, key code and picture frame come out. Corner pairs a key index
// with its expected top-left corner, and expect_corners compares the listed keys, so a test can
// name just the ones it cares about.
struct Corner {
  ScreenKeyIndex key;
  double x, y;
};

void expect_corners(double w, double h, int layout, std::initializer_list<Corner> corners) {
  auto keys = screen_key_layout(w, h, layout);
  for (const Corner& c : corners) {
    EXPECT_DOUBLE_EQ(keys[c.key].x, c.x)
        << w << "x" << h << " layout " << layout << " key " << c.key;
    EXPECT_DOUBLE_EQ(keys[c.key].y, c.y)
        << w << "x" << h << " layout " << layout << " key " << c.key;
  }
}

TEST(ScreenKeyLayout, WorkedExampleAt1280x720) {
  // A large key is a sixth of the height, 720 / 6 = 120, and a small one is 120 / 1.5 = 80. Z
  // starts at 1280 - 3 * 120 - 6 = 914, and E at 720 - 240 - 12 - 3 * 80 = 228.
  const std::initializer_list<Corner> actions = {
      {kKeyZ, 914, 600},  {kKeyX, 1037, 477}, {kKeyC, 1037, 600}, {kKeyA, 1160, 600},
      {kKeyS, 1160, 477}, {kKeyQ, 1200, 394}, {kKeyW, 1200, 311}, {kKeyE, 1200, 228}};
  expect_corners(
      1280, 720, 1,
      {{kKeyLeft, 0, 600}, {kKeyUp, 120, 480}, {kKeyRight, 240, 600}, {kKeyDown, 120, 600}});
  expect_corners(
      1280, 720, 2,
      {{kKeyLeft, 0, 480}, {kKeyUp, 120, 360}, {kKeyRight, 240, 480}, {kKeyDown, 120, 600}});
  expect_corners(1280, 720, 1, actions);
  expect_corners(1280, 720, 2, actions);
  auto keys = screen_key_layout(1280, 720, 1);
  EXPECT_DOUBLE_EQ(keys[kKeyZ].size, 120);
  EXPECT_DOUBLE_EQ(keys[kKeyQ].size, 80);
  // Both arrays follow the index order left, right, up, down, then the actions; the picture frames
  // run in a different order.
  const int codes[] = {key::kLeft, key::kRight, key::kUp, key::kDown, key::kZ, key::kX,
                       key::kC,    key::kA,     key::kS,  key::kQ,    key::kW, key::kE};
  const int frames[] = {5, 7, 6, 8, 0, 1, 2, 3, 4, 9, 10, 11};
  for (int i = 0; i < kScreenKeyCount; ++i) {
    EXPECT_EQ(keys[i].code, codes[i]);
    EXPECT_EQ(keys[i].frame, frames[i]);
  }
}

TEST(ScreenKeyLayout, FractionsAreKeptWhenTheHeightIsNotDivisibleBySix) {
  // Here k is about 120.83, so rounding a key to whole pixels would fail these checks.
  const double k = 725.0 / 6, k2 = k / 1.5;
  expect_corners(1280, 725, 1,
                 {{kKeyUp, k, 725 - 2 * k},
                  {kKeyZ, 1280 - 3 * k - 6, 725 - k},
                  {kKeyE, 1280 - k2, 725 - 2 * k - 12 - 3 * k2}});
  EXPECT_DOUBLE_EQ(screen_key_layout(1280, 725, 1)[kKeyA].size, k);
}

TEST(ScreenKeyLayout, AnUnknownLayoutIsTheCross) {
  for (int layout : {0, 3, -1}) {
    auto odd = screen_key_layout(1280, 720, layout);
    auto cross = screen_key_layout(1280, 720, 2);
    for (int i = 0; i < kScreenKeyCount; ++i) {
      EXPECT_DOUBLE_EQ(odd[i].x, cross[i].x);
      EXPECT_DOUBLE_EQ(odd[i].y, cross[i].y);
    }
  }
}

}  // namespace
}  // namespace qv
