// Plane geometry of the game world: y grows downward, angles in degrees counter-clockwise.
#pragma once

#include <array>
#include <optional>

namespace qv {

// Axis-aligned box, half-open: [left, right) x [top, bottom), in room px.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return !(left < right && top < bottom); }
  bool contains(double x, double y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};

bool overlaps(const Box& a, const Box& b);  // false when either is empty
// Gap between two boxes (0 when they overlap or touch).
double box_distance(const Box& a, const Box& b);

// A collision mask placed in the room: its bounding box, plus the four corners of the
// rotated rectangle when the mask is rotated by an angle that is not a multiple of 90.
struct Shape {
  Box bounds;
  std::optional<std::array<double, 8>> corners;  // x0,y0 .. x3,y3 in order round the edge
  bool empty() const { return bounds.empty(); }
  bool contains(double x, double y) const;
};

// Places the rectangle [l, r) x [t, b) (sprite px, relative to the origin) at (x, y),
// scaled by xscale/yscale (negative mirrors) and rotated by `angle` about the origin.
Shape place_mask(double l, double t, double r, double b, double x, double y, double xscale,
                 double yscale, double angle);

bool overlaps(const Shape& a, const Shape& b);

double point_distance(double x1, double y1, double x2, double y2);
// Direction from (x1, y1) to (x2, y2) in degrees [0, 360), counter-clockwise, 0 = right.
double point_direction(double x1, double y1, double x2, double y2);
double lengthdir_x(double length, double direction);
double lengthdir_y(double length, double direction);  // negative for directions 0..180

}  // namespace qv
