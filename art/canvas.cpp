/*
 * Shapes given in sprite px are painted into a float buffer s_ times finer in both directions,
 * which holds premultiplied RGBA, and are then averaged down to an 8-bit ARGB Image. The shape
 * methods work out a pixel range clipped to the buffer, decide coverage or colour at pixel
 * centres, and hand the pixels to plot, where the current blend mode applies. Later calls paint
 * over or add to earlier ones, so call order is layer order. resolve only reads the buffer, and
 * outline works on an Image, not on the canvas.
 */
#include "art/canvas.h"

#include <algorithm>
#include <cmath>

namespace qv::art {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

Rgba rgb(std::uint32_t hex, float alpha) {
  return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, alpha};
}

Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Rgba shade(Rgba c, float amount) {
  Rgba target = amount > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0.05f, 0.04f, 0.08f, c.a};
  return mix(c, target, std::fabs(amount));
}

Rgba with_alpha(Rgba c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

float hash01(int x, int y, int seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products are
  // fine here.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Only 24 bits are kept, which a float holds exactly, so the largest result is 16777215/16777216
  // and 1 is never reached.
  return (h & 0xFFFFFF) / 16777216.f;
}

Canvas::Canvas(int width, int height, int supersample)
    : w_(width),
      h_(height),
      s_(supersample),
      sw_(width * supersample),
      sh_(height * supersample),
      px_(static_cast<std::size_t>(sw_) * sh_ * 4, 0.f) {}

// Pixels outside the buffer are dropped here, so callers may overshoot. On an empty pixel, two
// Over plots of alpha 0.5 give 0.5 and then 0.5 + 0.5 * 0.5 = 0.75, while Add gives 0.5 and then
// 1, where it is capped.
void Canvas::plot(int px, int py, Rgba c) {
  if (px < 0 || py < 0 || px >= sw_ || py >= sh_ || c.a <= 0) return;
  float* p = &px_[(static_cast<std::size_t>(py) * sw_ + px) * 4];
  float a = clamp01(c.a);
  if (blend_ == Blend::Add) {
    p[0] = std::min(1.f, p[0] + c.r * a);
    p[1] = std::min(1.f, p[1] + c.g * a);
    p[2] = std::min(1.f, p[2] + c.b * a);
    p[3] = std::min(1.f, p[3] + a);
    return;
  }
  float k = 1 - a;
  p[0] = c.r * a + p[0] * k;
  p[1] = c.g * a + p[1] * k;
  p[2] = c.b * a + p[2] * k;
  p[3] = a + p[3] * k;
}

void Canvas::capsule(Vec2 a, Vec2 b, float r0, float r1, Rgba colour, bool lit) {
  const float s = static_cast<float>(s_);
  float rmax = std::max(r0, r1);
  int x0 = static_cast<int>(std::floor((std::min(a.x, b.x) - rmax) * s)) - 1;
  int x1 = static_cast<int>(std::ceil((std::max(a.x, b.x) + rmax) * s)) + 1;
  int y0 = static_cast<int>(std::floor((std::min(a.y, b.y) - rmax) * s)) - 1;
  int y1 = static_cast<int>(std::ceil((std::max(a.y, b.y) + rmax) * s)) + 1;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, sw_ - 1);
  y1 = std::min(y1, sh_ - 1);
  Vec2 d = b - a;
  float len2 = d.x * d.x + d.y * d.y;
  // Light comes from the upper left; the side of the axis facing it is brighter.
  const Vec2 light{-0.6f, -0.8f};
  // When a and b coincide, t stays 0 for every pixel and the stroke becomes a disc of radius r0,
  // which is what circle relies on.
  const float inv_len2 = len2 > 0 ? 1.f / len2 : 0.f;
  const float inv_s = 1.f / s;
  for (int py = y0; py <= y1; ++py) {
    const float y = (py + 0.5f) * inv_s;
    // Only the part of the row near the segment can be inside: the points of the axis
    // within rmax of this row, widened by rmax.
    int xa = x0, xb = x1;
    // A nearly level axis would divide by almost zero, so it keeps the full x range. Otherwise,
    // for an axis from (0,0) to (10,10) with rmax 1, the row y = 5 gives ta 0.4 and tb 0.6, so x
    // is searched from about 3 to 7 instead of -1 to 11.
    if (std::fabs(d.y) > 1e-4f) {
      float ta = clamp01((y - rmax - a.y) / d.y), tb = clamp01((y + rmax - a.y) / d.y);
      float xa_f = a.x + d.x * ta, xb_f = a.x + d.x * tb;
      if (xa_f > xb_f) std::swap(xa_f, xb_f);
      xa = std::max(x0, static_cast<int>(std::floor((xa_f - rmax) * s)) - 1);
      xb = std::min(x1, static_cast<int>(std::ceil((xb_f + rmax) * s)) + 1);
    }
    for (int px = xa; px <= xb; ++px) {
      const float x = (px + 0.5f) * inv_s;
      const float apx = x - a.x, apy = y - a.y;
      const float t = clamp01((apx * d.x + apy * d.y) * inv_len2);
      const float ox = apx - d.x * t, oy = apy - d.y * t;
      const float dist2 = ox * ox + oy * oy;
      const float r = r0 + (r1 - r0) * t;
      if (dist2 > r * r) continue;
      // A stroke may taper to radius 0, and the shading below divides by r, so such a point is
      // painted flat.
      if (!lit || r <= 0) {
        plot(px, py, colour);
        continue;
      }
      // light has unit length and the offset is no longer than r, which keeps the ratio in range.
      // The lit side lightens by up to 25% and the far side darkens by up to 35%.
      float ndl = (ox * light.x + oy * light.y) / r;  // -1..1
      plot(px, py, shade(colour, ndl > 0 ? ndl * 0.25f : ndl * 0.35f));
    }
  }
}

void Canvas::circle(Vec2 c, float r, Rgba colour, bool lit) {
  capsule(c, c, r, r, colour, lit);
}

void Canvas::ellipse(Vec2 c, float rx, float ry, float angle_deg, Rgba colour, bool lit) {
  const float s = static_cast<float>(s_);
  float rmax = std::max(rx, ry);
  // The larger radius bounds the shape at any angle. The extra pixel on each side makes up for the
  // cast, which truncates towards zero instead of rounding outwards.
  int x0 = std::max(0, static_cast<int>((c.x - rmax) * s) - 1);
  int x1 = std::min(sw_ - 1, static_cast<int>((c.x + rmax) * s) + 1);
  int y0 = std::max(0, static_cast<int>((c.y - rmax) * s) - 1);
  int y1 = std::min(sh_ - 1, static_cast<int>((c.y + rmax) * s) + 1);
  float ca = std::cos(angle_deg * kPi / 180), sa = std::sin(angle_deg * kPi / 180);
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      float dx = (px + 0.5f) / s - c.x, dy = (py + 0.5f) / s - c.y;
      // Turning the offset by -angle and dividing by the radii maps the ellipse onto the unit
      // circle, so d2 can be compared with 1. Both radii must be non-zero.
      float u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
      float d2 = u * u + v * v;
      if (d2 > 1) continue;
      Rgba col = colour;
      if (lit) {
        float ndl = -(0.6f * dx / rx + 0.8f * dy / ry);
        col = shade(colour, ndl > 0 ? ndl * 0.25f : ndl * 0.35f);
      }
      plot(px, py, col);
    }
  }
}

// Scanline fill by the even-odd rule: the crossings of a row are sorted and filled in pairs, so an
// area that the outline covers twice stays empty. The last point joins the first by itself.
void Canvas::polygon(const std::vector<Vec2>& pts, Rgba colour) {
  if (pts.size() < 3) return;
  const float s = static_cast<float>(s_);
  float ymin = 1e9f, ymax = -1e9f;
  for (auto p : pts) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  int y0 = std::max(0, static_cast<int>(std::floor(ymin * s)));
  int y1 = std::min(sh_ - 1, static_cast<int>(std::ceil(ymax * s)));
  std::vector<float> xs;
  for (int py = y0; py <= y1; ++py) {
    float y = (py + 0.5f) / s;
    xs.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      // Each edge includes its upper end and excludes its lower one, so a row passing exactly
      // through a vertex does not count a side twice. Level edges match neither case, which also
      // keeps the division below from being by zero.
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
        xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Takes the pixels whose centres lie between the two crossings: at s = 2, crossings at 1.0
      // and 3.0 give pixels 2 to 5, with centres from 1.25 to 2.75.
      int xa = std::max(0, static_cast<int>(std::ceil(xs[i] * s - 0.5f)));
      int xb = std::min(sw_ - 1, static_cast<int>(std::floor(xs[i + 1] * s - 0.5f)));
      for (int px = xa; px <= xb; ++px) plot(px, py, colour);
    }
  }
}

void Canvas::rect(float x0, float y0, float x1, float y1, Rgba colour) {
  polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour);
}

void Canvas::vgradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom) {
  const float s = static_cast<float>(s_);
  // The right and bottom ends are exclusive here, unlike the inclusive ranges of the other shapes,
  // so stacked bands that share an edge do not paint a row twice.
  int ya = std::max(0, static_cast<int>(y0 * s)), yb = std::min(sh_, static_cast<int>(y1 * s));
  int xa = std::max(0, static_cast<int>(x0 * s)), xb = std::min(sw_, static_cast<int>(x1 * s));
  for (int py = ya; py < yb; ++py) {
    float t = y1 > y0 ? ((py + 0.5f) / s - y0) / (y1 - y0) : 0;
    Rgba c = mix(top, bottom, clamp01(t));
    for (int px = xa; px < xb; ++px) plot(px, py, c);
  }
}

void Canvas::glow(Vec2 c, float r, Rgba colour) {
  const float s = static_cast<float>(s_);
  int x0 = std::max(0, static_cast<int>((c.x - r) * s)),
      x1 = std::min(sw_ - 1, static_cast<int>((c.x + r) * s));
  int y0 = std::max(0, static_cast<int>((c.y - r) * s)),
      y1 = std::min(sh_ - 1, static_cast<int>((c.y + r) * s));
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      float dx = (px + 0.5f) / s - c.x, dy = (py + 0.5f) / s - c.y;
      float d = std::sqrt(dx * dx + dy * dy) / r;
      if (d >= 1) continue;
      // The squared falloff leaves a quarter of the alpha at half the radius.
      float k = (1 - d) * (1 - d);
      plot(px, py, with_alpha(colour, colour.a * k));
    }
  }
}

Image Canvas::resolve() const {
  Image img(w_, h_);
  const float n = static_cast<float>(s_ * s_);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < s_; ++j) {
        const float* row = &px_[(static_cast<std::size_t>(y * s_ + j) * sw_ + x * s_) * 4];
        for (int i = 0; i < s_; ++i) {
          for (int k = 0; k < 4; ++k) acc[k] += row[i * 4 + k];
        }
      }
      // Averaging premultiplied values keeps empty samples from darkening edges. With one opaque
      // red sample out of four, a is 0.25 and red is 1 / 4 / 0.25 = 1, so the pixel is pure red
      // with alpha 64.
      float a = acc[3] / n;
      // Nearly empty pixels are left as the Image was created, which also avoids dividing by zero
      // in to8.
      if (a <= 0.002f) continue;
      auto to8 = [&](float premul) {
        return static_cast<std::uint32_t>(std::lround(clamp01(premul / n / a) * 255));
      };
      std::uint32_t a8 = static_cast<std::uint32_t>(std::lround(clamp01(a) * 255));
      img.at(x, y) = (a8 << 24) | (to8(acc[0]) << 16) | (to8(acc[1]) << 8) | to8(acc[2]);
    }
  }
  return img;
}

void outline(Image& img, std::uint32_t argb, int thickness) {
  for (int pass = 0; pass < thickness; ++pass) {
    // Each pass reads a copy so that the outline grows by one pixel only; reading img itself would
    // let fresh outline pixels spread within the same pass. Further passes grow from the previous
    // ring only if argb has an alpha of at least 128.
    Image src = img;
    for (int y = 0; y < img.h; ++y) {
      for (int x = 0; x < img.w; ++x) {
        if ((src.at(x, y) >> 24) >= 128) continue;
        bool edge = false;
        for (int k = 0; k < 4 && !edge; ++k) {
          int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
          if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
          edge = (src.at(nx, ny) >> 24) >= 128;
        }
        if (edge) img.at(x, y) = argb;
      }
    }
  }
}

}  // namespace qv::art
