/*
 * Places sprite masks in the room, tests them against points and each other, and converts between
 * directions and offsets. place_mask fills the bounds of a Shape for every angle and adds corners
 * only for a slanted rectangle; the tests try the cheap bounds first and use corners only where
 * they exist. Rotation goes through sincos_deg, whose exact zeros decide whether a mask counts as
 * slanted.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Sine and cosine that are exact at multiples of 90 degrees, so that axis-aligned
// masks stay axis-aligned.
void sincos_deg(double deg, double& s, double& c) {
  // fmod keeps the sign of the angle: -90 stays -90 here and becomes 270 below, where the exact
  // comparison matches it.
  double m = std::fmod(deg, 360.0);
  if (m < 0) m += 360.0;
  if (m == 0) {
    s = 0;
    c = 1;
    return;
  }
  if (m == 90) {
    s = 1;
    c = 0;
    return;
  }
  if (m == 180) {
    s = 0;
    c = -1;
    return;
  }
  if (m == 270) {
    s = -1;
    c = 0;
    return;
  }
  s = std::sin(m * kDegToRad);
  c = std::cos(m * kDegToRad);
}

// Projections of a shape's corners on an axis.
void project(const std::array<double, 8>& p, double ax, double ay, double& lo, double& hi) {
  lo = hi = p[0] * ax + p[1] * ay;
  for (int i = 1; i < 4; ++i) {
    double d = p[2 * i] * ax + p[2 * i + 1] * ay;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// An unrotated box gets its corners in the order place_mask uses, so that consecutive pairs are
// edges for both kinds.
std::array<double, 8> corners_of(const Shape& s) {
  if (s.corners) return *s.corners;
  const Box& b = s.bounds;
  return {b.left, b.top, b.right, b.top, b.right, b.bottom, b.left, b.bottom};
}

}  // namespace

bool overlaps(const Box& a, const Box& b) {
  if (a.empty() || b.empty()) return false;
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

double box_distance(const Box& a, const Box& b) {
  // On each axis at most one difference is positive, and 0.0 wins when the ranges meet. Gaps of 3
  // and 4 px give a distance of 5.
  double dx = std::max({0.0, b.left - a.right, a.left - b.right});
  double dy = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
  return std::sqrt(dx * dx + dy * dy);
}

bool Shape::contains(double x, double y) const {
  if (!bounds.contains(x, y)) return false;
  if (!corners) return true;
  // Inside a convex quadrilateral: the same side of every edge.
  const auto& p = *corners;
  // Mirroring reverses the winding of the corners, so either sign is accepted as long as it stays
  // the same. A zero means the point lies on the line of that edge and decides nothing.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    double x1 = p[2 * i], y1 = p[2 * i + 1];
    double x2 = p[(2 * i + 2) % 8], y2 = p[(2 * i + 3) % 8];
    double cross = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
    int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (s == 0) continue;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return true;
}

Shape place_mask(double l, double t, double r, double b, double x, double y, double xscale,
                 double yscale, double angle) {
  Shape shape;
  // A negative scale swaps the ends: 0 and 10 scaled by -1 give 0 and -10, hence the min and max
  // when the box is built.
  double xs[2] = {l * xscale, r * xscale};
  double ys[2] = {t * yscale, b * yscale};
  if (angle == 0) {  // the common case: no trigonometry
    shape.bounds = {x + std::min(xs[0], xs[1]), y + std::min(ys[0], ys[1]),
                    x + std::max(xs[0], xs[1]), y + std::max(ys[0], ys[1])};
    return shape;
  }
  double s, c;
  sincos_deg(angle, s, c);
  // Counter-clockwise on screen with y down: x' = x cos + y sin, y' = -x sin + y cos.
  std::array<double, 8> p{};
  const int order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    double px = xs[order[i][0]], py = ys[order[i][1]];
    // At 90 degrees s is 1 and c is 0, so the offset (10, 0) lands at (x, y - 10), which is up on
    // screen.
    p[2 * i] = x + px * c + py * s;
    p[2 * i + 1] = y - px * s + py * c;
  }
  Box box{p[0], p[1], p[0], p[1]};
  for (int i = 1; i < 4; ++i) {
    box.left = std::min(box.left, p[2 * i]);
    box.right = std::max(box.right, p[2 * i]);
    box.top = std::min(box.top, p[2 * i + 1]);
    box.bottom = std::max(box.bottom, p[2 * i + 1]);
  }
  shape.bounds = box;
  // After a quarter or half turn the bounds are the rectangle itself, so corners would only slow
  // the tests down.
  if (s != 0 && c != 0) shape.corners = p;
  return shape;
}

bool overlaps(const Shape& a, const Shape& b) {
  if (!overlaps(a.bounds, b.bounds)) return false;
  if (!a.corners && !b.corners) return true;
  // Separating axes: the edge normals of both rectangles.
  auto pa = corners_of(a), pb = corners_of(b);
  for (const auto* p : {&pa, &pb}) {
    // Opposite edges are parallel, so two neighbouring edges give all the axes of a rectangle. The
    // axes are not normalised, which is harmless because both projections are scaled alike.
    for (int i = 0; i < 2; ++i) {
      double ex = (*p)[2 * i + 2] - (*p)[2 * i], ey = (*p)[2 * i + 3] - (*p)[2 * i + 1];
      double ax = -ey, ay = ex;
      double alo, ahi, blo, bhi;
      project(pa, ax, ay, alo, ahi);
      project(pb, ax, ay, blo, bhi);
      // Half-open: touching edges do not overlap.
      if (!(alo < bhi && blo < ahi)) return false;
    }
  }
  return true;
}

double point_distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

double point_direction(double x1, double y1, double x2, double y2) {
  // The y difference is negated because y grows downward: a target straight above gives 90, and
  // one straight below gives -90, which becomes 270.
  double d = std::atan2(-(y2 - y1), x2 - x1) / kDegToRad;
  if (d < 0) d += 360.0;
  return d;
}

double lengthdir_x(double length, double direction) {
  double s, c;
  sincos_deg(direction, s, c);
  return length * c;
}

double lengthdir_y(double length, double direction) {
  double s, c;
  sincos_deg(direction, s, c);
  // Negated for the same reason: length 10 in direction 90 gives -10.
  return -length * s;
}

}  // namespace qv
