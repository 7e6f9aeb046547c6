// A supersampled drawing surface for painting sprites: shapes in sprite px, resolved to an Image.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace qv::art {

// Straight colour, components 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba rgb(std::uint32_t hex_rrggbb, float alpha = 1);
Rgba mix(Rgba a, Rgba b, float t);  // t = 0 gives a, 1 gives b
Rgba shade(Rgba c, float amount);   // amount > 0 lightens, < 0 darkens (-1..1)
Rgba with_alpha(Rgba c, float alpha);

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
  return {a.x * s, a.y * s};
}

// Deterministic noise for texture: the same inputs give the same value, in [0, 1).
float hash01(int x, int y, int seed);

enum class Blend { Over, Add };

class Canvas {
 public:
  // width x height sprite px, painted at `supersample` x that resolution.
  Canvas(int width, int height, int supersample = 2);

  int width() const { return w_; }
  int height() const { return h_; }

  void set_blend(Blend b) { blend_ = b; }

  // A stroke from a to b whose radius goes from r0 to r1, lit as a cylinder from the
  // upper left when `lit` is set (cylinders read as limbs).
  void capsule(Vec2 a, Vec2 b, float r0, float r1, Rgba colour, bool lit = true);
  void circle(Vec2 c, float r, Rgba colour, bool lit = false);
  void ellipse(Vec2 c, float rx, float ry, float angle_deg, Rgba colour, bool lit = false);
  void polygon(const std::vector<Vec2>& points, Rgba colour);
  void rect(float x0, float y0, float x1, float y1, Rgba colour);
  // Vertical gradient over [y0, y1) between top and bottom.
  void vgradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom);
  // A soft round glow: full `colour` at the centre, fading to nothing at radius r.
  void glow(Vec2 c, float r, Rgba colour);
  void line(Vec2 a, Vec2 b, float width, Rgba colour) {
    capsule(a, b, width / 2, width / 2, colour, false);
  }

  // Resolves to the final picture (box filter over the supersampled pixels).
  Image resolve() const;

 private:
  void plot(int px, int py, Rgba c);  // supersampled pixel, premultiplied blend
  int w_, h_, s_;
  int sw_, sh_;
  std::vector<float> px_;  // premultiplied RGBA per supersampled pixel
  Blend blend_ = Blend::Over;
};

// Draws a dark outline of `thickness` px around every opaque region of `img`.
void outline(Image& img, std::uint32_t argb, int thickness = 1);

}  // namespace qv::art
