// Scenery: sky, far and near parallax layers and front pictures for each theme, and floors.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/looks.h"

namespace qv::art {

namespace {

// Colours and shapes of one theme. Heights are room px from the top of a 600 px room whose
// ground starts at 540.
struct Theme {
  std::string_view name;
  std::uint32_t sky_top, sky_bottom, sun;
  // The far and near colours fill the two hill layers, ground and grass the band at the bottom,
  // and detail the tree foliage.
  std::uint32_t far, near, ground, grass, detail;
  // A base is the room y where a ridge value of 0 puts the hilltop, and the amp is how far a value
  // of 1 lifts it: meadow's far hills run from 390 up to 280.
  float far_base, far_amp, near_base, near_amp;
  // Some flags reach beyond one layer: mesas also raises the sun, drops the grass tufts and adds
  // canyon walls, while water turns off the large front trees.
  bool stars, mesas, snow, trees, clouds, water;
};

// Entries are filled by position, so their values must follow the field order of Theme. The order
// of the entries matters too, because theme() falls back on index 2.
constexpr Theme kThemes[] = {
    {"dusk", 0x24184a, 0xf08a60, 0xffb080, 0x5a3a78, 0x382050, 0x3a2050, 0xb070e0, 0x201030, 400,
     90, 470, 40, true, false, false, true, false, false},
    {"wasteland", 0xc0683a, 0xf2c890, 0xfff0c0, 0x8a4a30, 0x7a3a2a, 0x5a3020, 0x9a6a44, 0x3a2018,
     350, 170, 470, 50, false, true, false, false, false, false},
    {"meadow", 0x3a7ee0, 0xb8e4ff, 0xfffff0, 0x6a8ec0, 0x3a9a40, 0x6a4a2a, 0x60c040, 0x2a6a30, 390,
     110, 470, 45, false, false, true, true, true, false},
    {"lake", 0x2a6ed0, 0xa8dcff, 0xfffff0, 0x5a9a8a, 0x3a8a50, 0x7a6040, 0x70c850, 0x2a6a40, 420,
     50, 470, 30, false, false, false, true, true, true},
    {"menu", 0x0a0a30, 0x3a2a80, 0xffd080, 0x2a2060, 0x18143a, 0x18143a, 0x5040a0, 0x0a0820, 260,
     60, 330, 30, true, false, false, false, false, false},
};

const Theme& theme(std::string_view name) {
  for (const Theme& t : kThemes) {
    if (t.name == name) return t;
  }
  // An unknown name gets meadow, the same default the paint functions pass for a missing argument.
  return kThemes[2];
}

constexpr float kGround = 540;

std::uint32_t argb(float r, float g, float b, float a = 1) {
  // Clamping first keeps a channel from spilling into its neighbour's bits, and the added half
  // rounds to nearest: 0.5 becomes 128.
  auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}
std::uint32_t argb(Rgba c) {
  return argb(c.r, c.g, c.b, c.a);
}

// Blends `c` over the pixel.
void put(Image& img, int x, int y, Rgba c) {
  // Dropping pixels outside the image here lets shapes such as the sun, trees and clouds hang over
  // an edge without clipping of their own.
  if (x < 0 || y < 0 || x >= img.w || y >= img.h || c.a <= 0) return;
  std::uint32_t& p = img.at(x, y);
  if (c.a >= 1 || (p >> 24) == 0) {  // most scenery pixels are opaque or land on nothing
    p = argb(c);
    return;
  }
  float da = (p >> 24) / 255.f;
  Rgba d = rgb(p & 0xFFFFFF, da);
  // Alpha is not premultiplied, so channels are weighted by their alpha and divided by the result.
  // Half-transparent white over opaque black gives a = 1 and a channel of 0.5.
  float a = c.a + da * (1 - c.a);
  if (a <= 0) return;
  auto ch = [&](float s, float dd) { return (s * c.a + dd * da * (1 - c.a)) / a; };
  p = argb(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), a);
}

// Smooth 1D noise, repeating every `period` room px.
float noise1(float x, int seed, float period) {
  float cell = 64;
  // The pattern has to wrap on a whole number of 64 px cells, at least one: a period of 1280 gives
  // 20.
  int cells = std::max(1, static_cast<int>(std::lround(period / cell)));
  float u = x / cell;
  int i = static_cast<int>(std::floor(u));
  // The smoothstep weight is flat at both ends of a cell, so neighbouring cells join without a
  // kink.
  float f = u - i, s = f * f * (3 - 2 * f);
  // The second modulo handles negative cells, since % keeps the sign in C++: with 20 cells, -1
  // becomes 19.
  auto h = [&](int k) { return hash01(((k % cells) + cells) % cells, seed, 5); };
  return h(i) + (h(i + 1) - h(i)) * s;
}

// Three octaves with falling weights that add up to 1, so the sum stays in the range of the noise
// itself. hills() and the tree placement both call it and must agree on the seed.
float ridge(float x, int seed, float period) {
  return 0.55f * noise1(x, seed, period) + 0.3f * noise1(x * 2.3f, seed + 1, period) +
         0.15f * noise1(x * 5.1f, seed + 2, period);
}

struct Layer {
  // Held by reference: drawing goes straight into the caller's image, which has to outlive the
  // Layer.
  Image& img;
  float scale;   // image px per room px
  float period;  // room px after which the layer repeats
  float wx(int x) const { return x / scale; }
  int iy(float room_y) const { return static_cast<int>(room_y * scale); }
};

// Paints from back to front: gradient, stars, sun, clouds. The gradient covers the whole image, so
// the later steps blend over a filled background.
void sky(Layer& l, const Theme& t) {
  Rgba top = rgb(t.sky_top), bottom = rgb(t.sky_bottom);
  for (int y = 0; y < l.img.h; ++y) {
    // The blend reaches the bottom colour at the ground line, not at the image edge. Squaring
    // holds the top colour longer: at room y 270, k is 0.5 but the mix is 0.25.
    float k = std::min(1.f, y / (kGround * l.scale));
    std::uint32_t c = argb(mix(top, bottom, k * k));
    for (int x = 0; x < l.img.w; ++x) l.img.at(x, y) = c;
  }
  if (t.stars) {
    for (int y = 0; y < l.iy(260); ++y) {
      for (int x = 0; x < l.img.w; ++x) {
        // The hash takes whole room px, so at scale 2 a star is a 2 by 2 block instead of a finer
        // scatter. Stars fade from 0.8 alpha at the top to 0.2 at y 260.
        if (hash01(static_cast<int>(l.wx(x)), static_cast<int>(y / l.scale), 3) > 0.9975f)
          put(l.img, x, y, rgb(0xffffff, 0.8f - 0.6f * y / (260 * l.scale)));
      }
    }
  }
  if (l.period > 200) {
    // The sun, low on the horizon, with a soft halo.
    float cx = l.period * 0.68f * l.scale, cy = (t.mesas ? 190 : 260) * l.scale;
    float r = 34 * l.scale;
    // The loop spans four radii because the halo falls to zero there; at two radii its alpha is
    // 0.35 * 0.25, about 0.09.
    for (int y = static_cast<int>(cy - 4 * r); y < cy + 4 * r; ++y) {
      for (int x = static_cast<int>(cx - 4 * r); x < cx + 4 * r; ++x) {
        float d = std::hypot(x - cx, y - cy) / r;
        if (d < 1)
          put(l.img, x, y, rgb(t.sun));
        else if (d < 4)
          put(l.img, x, y, rgb(t.sun, 0.35f * (1 - d / 4) * (1 - d / 4)));
      }
    }
  }
  if (t.clouds) {
    for (int i = 0; i < 9; ++i) {
      float cx = hash01(i, 1, 41) * l.period, cy = 60 + 200 * hash01(i, 2, 41);
      float size = 30 + 40 * hash01(i, 3, 41);
      for (int b = 0; b < 6; ++b) {
        float bx = cx + (b - 2.5f) * size * 0.45f, by = cy + 8 * std::sin(b * 1.7f) - (b % 3) * 6;
        float br = size * (0.45f + 0.25f * hash01(i, b, 42));
        // Drawing each puff one period to the left and right as well makes a cloud cut by one edge
        // continue at the other.
        for (float rep : {-l.period, 0.f, l.period}) {
          int x0 = static_cast<int>((bx + rep - br) * l.scale),
              x1 = static_cast<int>((bx + rep + br) * l.scale);
          for (int y = l.iy(by - br); y < l.iy(by + br); ++y) {
            for (int x = std::max(0, x0); x < std::min(l.img.w, x1); ++x) {
              float d = std::hypot(l.wx(x) - bx - rep, y / l.scale - by) / br;
              if (d < 1) put(l.img, x, y, rgb(y < l.iy(by) ? 0xffffff : 0xe0ecf8, 0.9f));
            }
          }
        }
      }
    }
  }
}

// A silhouette filled from its ridge line down, with haze towards the top.
void hills(Layer& l, std::uint32_t colour, float base, float amp, int seed, bool mesas, bool snow) {
  Rgba col = rgb(colour);
  for (int x = 0; x < l.img.w; ++x) {
    float wx = l.wx(x);
    float r = ridge(wx, seed, l.period);
    // Rounding down to quarters turns slopes into terraces: 0.6 becomes 0.5, and with an amp of
    // 170 a step is 42.5 px. The little noise added afterwards keeps the tops from being dead
    // flat.
    if (mesas) r = std::floor(r * 4.f) / 4.f + 0.05f * noise1(wx * 4, seed + 9, l.period);
    float top = base - amp * r;
    for (int y = std::max(0, l.iy(top)); y < l.img.h; ++y) {
      // Shading grows with the distance below the ridge and stops changing 120 px down.
      float depth = (y / l.scale - top) / 120.f;
      Rgba c = shade(col, -std::min(0.35f, depth * 0.35f));
      // Snow covers the first 10 px under the ridge, and just where the ridge is high, so valleys
      // stay bare.
      if (snow && y / l.scale - top < 10 && r > 0.55f) c = rgb(0xf4f8ff);
      // The bands follow room y and not the ridge, so they line up across columns like rock
      // strata.
      if (mesas && static_cast<int>(y / l.scale) % 23 < 2) c = shade(c, -0.12f);
      put(l.img, x, y, c);
    }
  }
}

void tree(Layer& l, float x, float ground, float height, Rgba col) {
  // Three overlapping triangles, widest at the bottom. The tip ends above `height`: for 40, the
  // top tier runs from 30 to 48 px over the ground.
  for (int k = 0; k < 3; ++k) {
    float w = height * (0.42f - k * 0.1f), y0 = ground - height * (0.25f + k * 0.25f),
          y1 = y0 - height * 0.45f;
    for (int y = l.iy(y1); y < l.iy(y0); ++y) {
      float t = (y / l.scale - y1) / (y0 - y1);
      float half = w * t;
      for (int px = static_cast<int>((x - half) * l.scale); px < (x + half) * l.scale; ++px)
        put(l.img, px, y, shade(col, px < x * l.scale ? -0.1f : 0.05f));
    }
  }
  // The trunk reaches 0.3 of the height while the lowest tier starts at 0.25, so the two overlap
  // and leave no gap.
  for (int y = l.iy(ground - height * 0.3f); y < l.iy(ground); ++y) {
    for (int px = static_cast<int>((x - 2) * l.scale); px < (x + 2) * l.scale; ++px)
      put(l.img, px, y, rgb(0x3a2418));
  }
}

void ground_band(Layer& l, const Theme& t) {
  Rgba g = rgb(t.ground), grass = rgb(t.grass);
  for (int x = 0; x < l.img.w; ++x) {
    float wx = l.wx(x);
    float edge = kGround - 3 - 5 * noise1(wx * 6, 77, l.period);
    // Starts 8 px above the wavy edge to leave room for the tallest tuft; pixels skipped below
    // keep what was already in the image.
    for (int y = std::max(0, l.iy(edge - 8)); y < l.img.h; ++y) {
      float wy = y / l.scale;
      if (wy < edge) {
        // Grass tufts above the ground line.
        float blade = hash01(static_cast<int>(wx), 3, 78);
        if (t.mesas || wy < edge - 8 * blade) continue;
        put(l.img, x, y, shade(grass, -0.1f));
        continue;
      }
      Rgba c = wy < kGround + 5 ? (t.mesas ? shade(g, 0.25f) : grass) : g;
      float n = hash01(static_cast<int>(wx / 3), static_cast<int>(wy / 3), 79);
      // Grain in 3 px blocks, plus a darkening that reaches 0.2 at room y 600.
      c = shade(c, (n - 0.5f) * 0.15f - (wy - kGround) / 300.f);
      put(l.img, x, y, c);
    }
  }
}

void water(Layer& l, float top, float bottom) {
  for (int y = l.iy(top); y < l.iy(bottom); ++y) {
    float k = (y / l.scale - top) / (bottom - top);
    Rgba c = mix(rgb(0x80c8f0), rgb(0x2a70b0), k);
    for (int x = 0; x < l.img.w; ++x) {
      // Ripples are picked in blocks 9 px wide and 3 px high, and the row test thins them to fine
      // dashes.
      float ripple = hash01(static_cast<int>(l.wx(x) / 9), static_cast<int>(y / l.scale / 3), 61);
      put(l.img, x, y, ripple > 0.965f && (y % 3) == 0 ? rgb(0xe8f8ff, 0.8f) : c);
    }
  }
}

}  // namespace

// Sizes are image px and `scale` must not be zero, as the room width is w / scale. Sky and vista
// fill the image; the others draw just their shapes, so callers can stack them.
Image paint_scenery_layer(std::string_view theme_name, std::string_view layer, int w, int h,
                          float scale) {
  const Theme& t = theme(theme_name);
  Image img(w, h);
  Layer l{img, scale, w / scale};
  if (layer == "sky" || layer == "vista") {
    sky(l, t);
    // A vista is the whole distance in one picture: sky, far and near hills.
    if (layer == "vista") {
      // Seeds 11 and 23 match the separate far and near layers, so a vista of the same size shows
      // the same hills.
      hills(l, t.far, t.far_base, t.far_amp, 11, t.mesas, t.snow);
      hills(l, t.near, t.near_base, t.near_amp, 23, t.mesas, false);
    }
  } else if (layer == "far") {
    hills(l, t.far, t.far_base, t.far_amp, 11, t.mesas, t.snow);
  } else if (layer == "near") {
    hills(l, t.near, t.near_base, t.near_amp, 23, t.mesas, false);
    if (t.trees) {
      for (int i = 0; i < static_cast<int>(l.period / 90); ++i) {
        float x = (i + hash01(i, 1, 51)) * 90;
        // Recomputes the near ridge with the seed and period given to hills(), then sinks the foot
        // 6 px into it. Changing one call alone would leave trees floating. Mesa terraces are not
        // followed, but no theme has both mesas and trees.
        float g = t.near_base - t.near_amp * ridge(x, 23, l.period) + 6;
        tree(l, x, g, 40 + 30 * hash01(i, 2, 51), rgb(t.detail));
      }
    }
  } else if (layer == "front") {
    if (t.water) {
      // These hills fill down to the image bottom, so the water must come after them.
      hills(l, t.far, t.far_base, t.far_amp, 31, false, false);
      water(l, 470, kGround);
    }
    if (t.mesas) {
      // Canyon walls framing the arena at both ends.
      for (int x = 0; x < img.w; ++x) {
        // Measured from the nearer side, so both walls mirror each other: the top drops from about
        // 200 at the side to 456 at 160 px inwards, before noise.
        float wx = l.wx(x), edge = std::min(wx, l.period - wx);
        if (edge > 160) continue;
        float top = 200 + edge * 1.6f + 30 * noise1(wx, 71, l.period);
        for (int y = l.iy(top); y < l.iy(kGround); ++y)
          put(img, x, y, shade(rgb(t.near), (static_cast<int>(y / scale) % 31 < 3) ? -0.2f : 0));
      }
    }
    if (t.trees && !t.water) {
      for (int i = 0; i < static_cast<int>(l.period / 260); ++i) {
        // The jitter stays within 0.3 to 0.7 of a 260 px slot, which keeps neighbours at least 156
        // px apart.
        float x = (i + 0.3f + 0.4f * hash01(i, 5, 52)) * 260;
        tree(l, x, kGround - 2, 70 + 40 * hash01(i, 6, 52), rgb(t.detail));
      }
    }
    // Drawn last so that the ground covers the feet of trees, walls and water.
    ground_band(l, t);
  }
  return img;
}

Image paint_scenery(const SpriteInfo& s, const Look& look, int) {
  std::string_view name = look.arg(0, "meadow");
  std::string_view layer = look.arg(1, "front");
  if (name == "menu") {
    Image img = paint_scenery_layer("menu", "sky", s.width, s.height, 1);
    Image far = paint_scenery_layer("menu", "far", s.width, s.height, 1);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
      // A plain copy is enough, because hill pixels are written opaque and the rest are empty.
      if (far.pixels[i] >> 24) img.pixels[i] = far.pixels[i];
    }
    return img;
  }
  return paint_scenery_layer(name, layer, s.width, s.height, 1);
}

Image paint_floor(const SpriteInfo& s, const Look& look, int) {
  const Theme& t = theme(look.arg(0, "meadow"));
  Image img(s.width, s.height);
  Rgba g = rgb(t.ground), top = t.mesas ? shade(g, 0.3f) : rgb(t.grass);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      float n = hash01(x / 3, y / 3, 81);
      // Rows 0 to 4 are the surface, with row 0 lit; the next line overwrites rows 5 and 6 with a
      // dark seam, and the body below darkens with depth.
      Rgba c = y < 5 ? shade(top, y == 0 ? 0.25f : 0) : shade(g, (n - 0.5f) * 0.15f - y / 200.f);
      if (y >= 5 && y < 7) c = shade(g, -0.3f);
      img.at(x, y) = argb(c);
    }
  }
  return img;
}

}  // namespace qv::art
