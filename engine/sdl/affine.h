// A 2D affine map (room px to target px), and the rotation convention of the game.
#pragma once

#include <cmath>

namespace qv {

struct Point {
  double x = 0, y = 0;
};

// x' = a*x + c*y + e,  y' = b*x + d*y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Point operator()(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This map after `inner`: (*this)(inner(p)).
  Affine operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
  }
  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Counter-clockwise on screen (y down) by `degrees`.
  static Affine rotate(double degrees) {
    double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
  }
  static Affine rotate_about(double degrees, double cx, double cy) {
    return translate(cx, cy) * rotate(degrees) * translate(-cx, -cy);
  }
};

}  // namespace qv
