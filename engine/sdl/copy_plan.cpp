/*
 * Finds the ink box and the longest opaque run of rows from an image's alpha, then maps both to
 * the shown size as three stacked rectangles of equal width. The ink box is rounded outwards and
 * the opaque rows inwards, so rounding may blend a row that could have been copied, but not the
 * reverse.
 */
#include "engine/sdl/copy_plan.h"

#include <algorithm>
#include <cmath>

namespace qv {

Coverage coverage_of(const Image& img) {
  Coverage c;
  // The box starts inside out, so the first inked pixel sets all four sides, and a box still
  // inverted after the scan means no ink.
  c.x0 = img.w, c.y0 = img.h;
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      if (!(img.at(x, y) >> 24)) continue;
      c.x0 = std::min(c.x0, x), c.x1 = std::max(c.x1, x + 1);
      c.y0 = std::min(c.y0, y), c.y1 = std::max(c.y1, y + 1);
    }
  }
  if (c.x1 <= c.x0) return Coverage{};
  int run_start = c.y0;
  // Runs one row past the box; that row counts as not solid and closes a run reaching the bottom.
  for (int y = c.y0; y <= c.y1; ++y) {
    bool solid = y < c.y1;
    for (int x = c.x0; solid && x < c.x1; ++x) solid = (img.at(x, y) >> 24) == 0xFF;
    if (solid) continue;
    if (y - run_start > c.solid_y1 - c.solid_y0) c.solid_y0 = run_start, c.solid_y1 = y;
    run_start = y + 1;
  }
  return c;
}

namespace {

// Source px [a, b) on `n` shown px out of `source`: the shown px that may sample them (one
// more each side, as nearest sampling rounds), or those that sample nothing else (`inner`).
void shown_span(int a, int b, int source, int n, bool inner, int& from, int& to) {
  if (source == n) {
    from = a, to = b;
    return;
  }
  // Rows 10 to 20 of 100 shown on 50 px (k = 0.5) give 4 to 11, or 6 to 9 with `inner`.
  const double k = static_cast<double>(n) / source;
  if (inner) {
    from = static_cast<int>(std::ceil(a * k)) + 1;
    to = static_cast<int>(std::floor(b * k)) - 1;
  } else {
    from = static_cast<int>(std::floor(a * k)) - 1;
    to = static_cast<int>(std::ceil(b * k)) + 1;
  }
  from = std::clamp(from, 0, n);
  to = std::clamp(to, from, n);
}

}  // namespace

CopyPlan plan_copy(const Coverage& cover, int source_w, int source_h, int w, int h) {
  CopyPlan plan;
  if (cover.x1 <= cover.x0 || source_w <= 0 || source_h <= 0 || w <= 0 || h <= 0) return plan;
  int x0, x1, y0, y1, s0, s1;
  shown_span(cover.x0, cover.x1, source_w, w, false, x0, x1);
  shown_span(cover.y0, cover.y1, source_h, h, false, y0, y1);
  shown_span(cover.solid_y0, cover.solid_y1, source_h, h, true, s0, s1);
  s0 = std::clamp(s0, y0, y1);
  s1 = std::clamp(s1, s0, y1);
  // Without opaque rows, `above` takes the whole box and the other two get height 0.
  if (cover.solid_y1 <= cover.solid_y0) s0 = s1 = y1;
  plan.above = {x0, y0, x1 - x0, s0 - y0};
  plan.solid = {x0, s0, x1 - x0, s1 - s0};
  plan.below = {x0, s1, x1 - x0, y1 - s1};
  return plan;
}

}  // namespace qv
