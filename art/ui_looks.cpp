// Interface pictures: on-screen keys, banners, HUD pieces, buttons and seed items.
#include <cmath>

#include "art/looks.h"
#include "art/pixel_font.h"

namespace qv::art {

namespace {

constexpr float kTau = 6.2831853f;
const Rgba kInk = rgb(0x18121e);

// Key colours in frame order; labels come from the look.
constexpr std::uint32_t kKeyColours[] = {0xe04040, 0xf0b020, 0x3080f0, 0x30b050,
                                         0x9050e0, 0x707888, 0x707888, 0x707888,
                                         0x707888, 0xff8030, 0x30b0b0, 0xe060b0};

// Text with a dark outline, centred on (cx, cy).
void label(Canvas& c, float cx, float cy, std::string_view text, float scale, Rgba colour) {
  // The font is 7 dots high, so 7 x scale is the text's height; half of each size is taken off to
  // get from the centre to the top-left corner.
  float w = pixel_text_width(text, scale), h = 7 * scale;
  float x = cx - w / 2, y = cy - h / 2;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // Eight ink copies, each 0.6 of a dot away per axis, form the outline; at scale 2 that is
      // 1.2 px. They must come before the coloured text, which would otherwise be covered.
      if (dx || dy) pixel_text(c, x + dx * scale * 0.6f, y + dy * scale * 0.6f, text, scale, kInk);
    }
  }
  pixel_text(c, x, y, text, scale, colour);
}

// Two crossing bars leave the four corners open and a circle fills each of them. The radius must
// not exceed half the shorter side, or the bars' edges would swap over.
void rounded(Canvas& c, float x0, float y0, float x1, float y1, float r, Rgba col) {
  c.rect(x0 + r, y0, x1 - r, y1, col);
  c.rect(x0, y0 + r, x1, y1 - r, col);
  for (Vec2 p :
       {Vec2{x0 + r, y0 + r}, Vec2{x1 - r, y0 + r}, Vec2{x0 + r, y1 - r}, Vec2{x1 - r, y1 - r}})
    c.circle(p, r, col);
}

// A raised panel: ink border, gradient body, light top edge. `pressed` sinks it.
void panel(Canvas& c, float x0, float y0, float x1, float y1, Rgba base, bool pressed) {
  // The corner radius follows the height but stops at 8: a panel 20 high gets 6, one 40 high gets
  // 8 instead of 12.
  float r = std::min(8.f, (y1 - y0) * 0.3f);
  rounded(c, x0, y0, x1, y1, r, kInk);
  // A pressed panel runs from dark at the top to lighter at the bottom, the reverse of a raised
  // one, which makes it look sunken.
  Rgba top = pressed ? shade(base, -0.25f) : shade(base, 0.3f);
  Rgba bottom = pressed ? shade(base, -0.05f) : shade(base, -0.3f);
  float inset = 1.5f;
  // The rounded body is filled with the bottom colour first. The gradient is a plain rectangle, so
  // it is drawn in from the sides and the bottom by half a radius to keep its square corners off
  // the rounded ones.
  rounded(c, x0 + inset, y0 + inset, x1 - inset, y1 - inset, r - 1, bottom);
  c.vgradient(x0 + inset + r * 0.5f, y0 + inset, x1 - inset - r * 0.5f, y1 - inset - r * 0.5f, top,
              bottom);
  if (!pressed) c.rect(x0 + r, y0 + inset + 0.5f, x1 - r, y0 + inset + 1.5f, shade(base, 0.6f));
}

// Since y grows downwards, 0 points right, 90 down, 180 left and 270 up. The tip lies `size` ahead
// of the centre, and the base 0.6 x size behind it, reaching `size` to either side along n, the
// normal of f.
void arrow(Canvas& c, Vec2 centre, float size, float angle_deg, Rgba col) {
  float a = angle_deg * kTau / 360;
  Vec2 f{std::cos(a), std::sin(a)}, n{-f.y, f.x};
  Vec2 tip = centre + f * size, b0 = centre - f * (size * 0.6f) + n * size,
       b1 = centre - f * (size * 0.6f) - n * size;
  // The ink triangle is pushed out by 1.5 at the tip, 1.2 at the sides and 1 behind. These are
  // fixed amounts, so small arrows get a relatively heavier border.
  c.polygon({tip + f * 1.5f, b0 + n * 1.2f - f, b1 - n * 1.2f - f}, kInk);
  c.polygon({tip, b0, b1}, col);
}

// The picture on an icon button.
void glyph(Canvas& c, Vec2 o, float s, std::string_view g, Rgba col) {
  // `s` is roughly half the picture's size, measured from the centre `o`. A name that matches
  // nothing draws nothing, leaving the button's face blank.
  if (g == "back" || g == "left")
    arrow(c, o, s, 180, col);
  else if (g == "right")
    arrow(c, o, s, 0, col);
  else if (g == "up")
    arrow(c, o, s, 270, col);
  else if (g == "down")
    arrow(c, o, s, 90, col);
  else if (g == "pause") {
    c.rect(o.x - s * 0.7f, o.y - s, o.x - s * 0.2f, o.y + s, col);
    c.rect(o.x + s * 0.2f, o.y - s, o.x + s * 0.7f, o.y + s, col);
  } else if (g == "resume")
    arrow(c, o + Vec2{s * 0.2f, 0}, s, 0, col);
  else if (g == "restart" || g == "refresh") {
    // Dots 0.25 rad apart on a circle of 0.75 s lie about 0.19 s from each other, less than their
    // radius of 0.22 s, so they merge into a band. The range leaves a gap on the right for the
    // arrow head.
    for (float a = 0.6f; a < 5.6f; a += 0.25f) {
      c.circle(o + Vec2{std::cos(a), std::sin(a)} * (s * 0.75f), s * 0.22f, col);
    }
    // Placed on the same circle at -0.5 rad, just past the band's upper end, and pointing down
    // into the gap.
    arrow(c, o + Vec2{std::cos(0.5f), -std::sin(0.5f)} * (s * 0.75f), s * 0.45f, 90, col);
  } else if (g == "quit") {
    c.line(o + Vec2{-s, -s} * 0.75f, o + Vec2{s, s} * 0.75f, s * 0.4f, col);
    c.line(o + Vec2{-s, s} * 0.75f, o + Vec2{s, -s} * 0.75f, s * 0.4f, col);
  } else if (g == "help")
    label(c, o.x, o.y, "?", s * 0.3f, col);
  else if (g == "chat") {
    rounded(c, o.x - s, o.y - s * 0.7f, o.x + s, o.y + s * 0.5f, s * 0.35f, col);
    // The tail starts 0.1 s above the bubble's lower edge, so the two shapes overlap without a
    // seam.
    c.polygon({{o.x - s * 0.4f, o.y + s * 0.4f}, {o.x - s * 0.6f, o.y + s}, {o.x, o.y + s * 0.4f}},
              col);
  } else if (g == "name") {
    c.circle(o + Vec2{0, -s * 0.4f}, s * 0.45f, col);
    c.ellipse(o + Vec2{0, s * 0.6f}, s * 0.8f, s * 0.5f, 0, col);
  } else if (g == "fighter") {
    c.circle(o, s * 0.7f, col);
    // The four circles sit at -0.45, -0.15, 0.15 and 0.45 s, evenly spread about the centre.
    for (int i = 0; i < 4; ++i)
      c.circle(o + Vec2{-s * 0.45f + i * s * 0.3f, -s * 0.6f}, s * 0.25f, col);
  } else if (g == "event") {
    std::vector<Vec2> star;
    // Ten corners 36 degrees apart, starting straight up; even ones lie at radius s and odd ones
    // at 0.45 s, which gives five points.
    for (int i = 0; i < 10; ++i) {
      float a = -kTau / 4 + i * kTau / 10, r = i % 2 ? s * 0.45f : s;
      star.push_back(o + Vec2{std::cos(a), std::sin(a)} * r);
    }
    c.polygon(star, col);
  }
}

}  // namespace

// The frame number picks both the label and the colour, so a look's labels have to follow the
// order of kKeyColours. A frame beyond the labels gets a key without text, and colours repeat
// after twelve.
Image paint_keys(const SpriteInfo& s, const Look& look, int frame) {
  const bool dim = look.arg(0) == "dim";
  auto labels = split_list(look.arg(1, "Z,X,C,A,S,left,up,right,down,Q,W,E"));
  std::string_view text = frame < static_cast<int>(labels.size()) ? labels[frame] : "";
  Canvas c(s.width, s.height, 2);
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  Vec2 o{w / 2, h / 2};
  float r = std::min(w, h) * 0.46f;
  Rgba base = rgb(kKeyColours[frame % 12]);
  float a = dim ? 0.45f : 0.8f;
  // The coloured disc is 2 smaller in radius than the ink disc below it, which leaves a dark rim.
  // Both are translucent, so what lies behind the key stays visible.
  c.circle(o, r, with_alpha(kInk, a));
  c.circle(o, r - 2, with_alpha(dim ? shade(base, -0.45f) : base, a));
  if (!dim)
    c.circle(o + Vec2{-r * 0.25f, -r * 0.3f}, r * 0.45f, with_alpha(shade(base, 0.35f), 0.5f));
  Rgba fg = with_alpha(rgb(0xffffff), dim ? 0.5f : 1.f);
  // These four words become drawn arrows; other text is written with r / 7 per dot, which makes it
  // exactly one radius high.
  if (text == "left")
    arrow(c, o, r * 0.45f, 180, fg);
  else if (text == "right")
    arrow(c, o, r * 0.45f, 0, fg);
  else if (text == "up")
    arrow(c, o, r * 0.45f, 270, fg);
  else if (text == "down")
    arrow(c, o, r * 0.45f, 90, fg);
  else
    label(c, o.x, o.y, text, r / 7.f, fg);
  return c.resolve();
}

// Each item is `colour=words`, one per frame, and later frames repeat the last item. Only the
// first '=' splits, so the words may contain more of them; an item without one is drawn whole in
// white.
Image paint_banner(const SpriteInfo& s, const Look& look, int frame) {
  auto items = split_list(look.arg(0, "ffffff=READY"));
  std::string_view item = items[std::min<std::size_t>(frame, items.size() - 1)];
  Rgba col = rgb(0xffffff);
  if (auto eq = item.find('='); eq != std::string_view::npos) {
    col = colour_named(item.substr(0, eq));
    item = item.substr(eq + 1);
  }
  Canvas c(s.width, s.height, 1);
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // Text width grows in step with the scale, so the width at scale 1 gives the largest scale that
  // fits 86% of the picture. For READY, 29 dots wide, on 600 x 200, that is 516 / 29 = 17.8, just
  // below the height limit of 18. The floor of 1 prevents a division by zero for empty text.
  float scale = std::min(h * 0.09f, (w * 0.86f) / std::max(1.f, pixel_text_width(item, 1)));
  // A dark band behind the words, fading out at its edges.
  c.vgradient(0, h * 0.3f, w, h * 0.5f, with_alpha(kInk, 0), with_alpha(kInk, 0.55f));
  // Starts with the alpha the upper gradient ends on, so the two halves meet at mid-height without
  // a visible line.
  c.vgradient(0, h * 0.5f, w, h * 0.7f, with_alpha(kInk, 0.55f), with_alpha(kInk, 0));
  float tw = pixel_text_width(item, scale);
  float x = (w - tw) / 2, y = h / 2 - 3.5f * scale;
  // Ink copies step down and to the right by 0.75, 0.5 and 0.25 of a dot, giving the letters
  // depth. Two more at the upper left and right close the outline before the coloured text goes on
  // top.
  for (int k = 3; k >= 1; --k) {
    pixel_text(c, x + k * scale * 0.25f, y + k * scale * 0.25f, item, scale, kInk);
  }
  pixel_text(c, x - 1.5f, y - 1.5f, item, scale, kInk);
  pixel_text(c, x + 1.5f, y - 1.5f, item, scale, kInk);
  pixel_text(c, x, y, item, scale, col);
  // A lighter upper half gives the letters a gleam.
  Canvas top(1, 1, 1);
  (void)top;
  return c.resolve();
}

// Kinds not matched by name end in the arena row at the bottom, where anything but `arena_open`
// and `arena_waiting` gets the red gem.
Image paint_hud(const SpriteInfo& s, const Look& look, int frame) {
  std::string_view kind = look.arg(0, "coin");
  Canvas c(s.width, s.height, 3);
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  if (kind == "coin") {
    float r = std::min(w, h) * 0.45f;
    Vec2 o{w / 2, h / 2};
    c.circle(o, r, kInk);
    c.circle(o, r - 1, rgb(0xe0a020), true);
    c.circle(o, r - 3, rgb(0xffd040), true);
    label(c, o.x, o.y, "$", r / 5.5f, rgb(0xfff0b0));
  } else if (kind == "lock") {
    // The translucent ink covers the whole frame, so whatever this picture is laid over looks
    // darkened.
    c.rect(0, 0, w, h, with_alpha(kInk, 0.55f));
    Vec2 o{w / 2, h * 0.58f};
    // Angles from 3.3 to 6.2 rad have a negative sine, which is upwards here, so the dots trace an
    // arch for the shackle. The body is painted after it.
    for (float a = 3.3f; a < 6.2f; a += 0.15f) {
      c.circle(o + Vec2{std::cos(a) * w * 0.16f, std::sin(a) * w * 0.2f - h * 0.06f}, 2.2f,
               rgb(0xc0c0c8));
    }
    rounded(c, o.x - w * 0.25f, o.y - h * 0.08f, o.x + w * 0.25f, o.y + h * 0.28f, 3, kInk);
    rounded(c, o.x - w * 0.22f, o.y - h * 0.05f, o.x + w * 0.22f, o.y + h * 0.25f, 2,
            rgb(0xe0b030));
    c.circle(o + Vec2{0, h * 0.08f}, 2.2f, kInk);
  } else if (kind == "empty_slot") {
    rounded(c, 0, 0, w, h, 4, kInk);
    rounded(c, 2, 2, w - 2, h - 2, 3, rgb(0x3a3450));
    label(c, w / 2, h / 2, "?", w / 20.f, rgb(0x8a84a0));
  } else if (kind == "boss") {
    Vec2 o{w / 2, h / 2};
    // One full sine wave over the sprite's frames, mapped to 0..1, so the animation loops
    // smoothly. With 8 frames, frame 0 gives 0.5, frame 2 gives 1 and frame 6 gives 0.
    float pulse = 0.5f + 0.5f * std::sin(kTau * frame / s.frames);
    // Additive blending is meant for the glow alone. It has to be switched back before the mask,
    // which would otherwise add its colours to the glow instead of covering it.
    c.set_blend(Blend::Add);
    c.glow(o, w * (0.38f + 0.1f * pulse), with_alpha(rgb(0xff3030), 0.9f));
    c.set_blend(Blend::Over);
    // A horned mask.
    c.polygon({o + Vec2{-w * 0.18f, -h * 0.12f}, o + Vec2{-w * 0.36f, -h * 0.42f},
               o + Vec2{-w * 0.05f, -h * 0.2f}},
              rgb(0xf0e0c0));
    c.polygon({o + Vec2{w * 0.18f, -h * 0.12f}, o + Vec2{w * 0.36f, -h * 0.42f},
               o + Vec2{w * 0.05f, -h * 0.2f}},
              rgb(0xf0e0c0));
    // Painted after the horns because it hides their inner corners, which lie inside this ellipse;
    // only the outer parts stick out.
    c.ellipse(o, w * 0.24f, h * 0.27f, 0, kInk);
    c.ellipse(o, w * 0.22f, h * 0.25f, 0, rgb(0x802030), true);
    // The pulse that widens the glow also turns the eyes from yellow towards white, so both peak
    // on the same frame.
    c.ellipse(o + Vec2{-w * 0.09f, -h * 0.03f}, w * 0.06f, h * 0.04f, 15,
              mix(rgb(0xffe040), rgb(0xffffff), pulse));
    c.ellipse(o + Vec2{w * 0.09f, -h * 0.03f}, w * 0.06f, h * 0.04f, -15,
              mix(rgb(0xffe040), rgb(0xffffff), pulse));
    c.rect(o.x - w * 0.1f, o.y + h * 0.1f, o.x + w * 0.1f, o.y + h * 0.14f, kInk);
  } else {
    // Arena rows: a bar with a state gem at its right end, clear of the label drawn from the
    // left.
    std::uint32_t gem =
        kind == "arena_open" ? 0x20a040 : (kind == "arena_waiting" ? 0x3060ff : 0xd03030);
    rounded(c, 0, 0, w, h, h * 0.3f, kInk);
    rounded(c, 1.5f, 1.5f, w - 1.5f, h - 1.5f, h * 0.25f, rgb(0xe8e4f0));
    // For a row 40 high the gem's centre is 16 from the right end and its radius 8.8, which leaves
    // about 7 px of bar beyond it.
    c.circle({w - h * 0.35f - 2, h / 2}, h * 0.22f, rgb(gem), true);
  }
  return c.resolve();
}

// The meaning of `frame` depends on the kind: 1 is the pressed state of most buttons, but `maps`
// uses it as the theme's index and `selector` as the highlighted row. An unknown kind leaves the
// canvas empty.
Image paint_button(const SpriteInfo& s, const Look& look, int frame) {
  std::string_view kind = look.arg(0, "menu");
  const bool pressed = frame == 1;
  if (kind == "maps") {
    auto themes = split_list(look.arg(1, "dusk,wasteland,meadow,lake"));
    std::string_view theme = themes[std::min<std::size_t>(frame, themes.size() - 1)];
    int w = s.width, h = s.height;
    // The sky is the base that the other layers are blended into, from back to front, so their
    // order matters. All are painted at the same size, since the loop uses one index for both
    // images, and scaled by height: 150 px gives 0.25.
    Image sky = paint_scenery_layer(theme, "sky", w, h, static_cast<float>(h) / 600.f);
    for (std::string_view layer : {"far", "near", "front"}) {
      Image top = paint_scenery_layer(theme, layer, w, h, static_cast<float>(h) / 600.f);
      for (std::size_t i = 0; i < sky.pixels.size(); ++i) {
        std::uint32_t a = top.pixels[i] >> 24;
        if (a == 0) continue;
        // Blends one 8-bit channel by the layer's alpha and puts it back in its place. For 200
        // over 100 at alpha 128, (25600 + 12700) / 255 gives 150.
        auto ch = [&](int shift) {
          std::uint32_t t = (top.pixels[i] >> shift) & 0xFF, b = (sky.pixels[i] >> shift) & 0xFF;
          return ((t * a + b * (255 - a)) / 255) << shift;
        };
        sky.pixels[i] = 0xFF000000u | ch(16) | ch(8) | ch(0);
      }
    }
    // A one-pixel frame in the colour of kInk, written as raw opaque ARGB because this branch
    // works on the image and not on a canvas.
    for (int x = 0; x < w; ++x) sky.at(x, 0) = sky.at(x, h - 1) = 0xFF18121Eu;
    for (int y = 0; y < h; ++y) sky.at(0, y) = sky.at(w - 1, y) = 0xFF18121Eu;
    return sky;
  }
  Canvas c(s.width, s.height, 2);
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  if (kind == "menu" || kind == "small") {
    // `pressed` counts as 0 or 1 here: the top edge moves down by one and the bottom stays, so a
    // button 40 high spans 2..39 instead of 1..39.
    panel(c, 1, 1 + pressed, w - 1, h - 1 + pressed * 0.f,
          rgb(kind == "menu" ? 0x3a5ad0 : 0x4a7a50), pressed);
  } else if (kind == "icon") {
    // Disc and glyph share this centre, so pressing moves them down together by one.
    Vec2 o{w / 2, h / 2 + pressed};
    float r = std::min(w, h) * 0.47f;
    c.circle(o, r, kInk);
    c.circle(o, r - 1.5f, pressed ? rgb(0xb08020) : rgb(0xf0b830), true);
    glyph(c, o, r * 0.5f, look.arg(1), pressed ? rgb(0xf0e0c0) : rgb(0xffffff));
  } else if (kind == "slot") {
    panel(c, 1, 1, w - 1, h - 1, rgb(0x5a5080), pressed);
    // The darker well stops 22 above the bottom edge, leaving a plain strip below it. The slot has
    // to be more than 28 high for the well to have any height.
    rounded(c, 6, 6, w - 6, h - 22, 4, with_alpha(rgb(0x18121e), 0.35f));
  } else if (kind == "selector") {
    panel(c, 1, 1, w - 1, h - 1, rgb(0x404060), false);
    // Three equal rows inside a margin of 2: at height 64 each is 20 high, and frame 1 covers 22
    // to 42. Frames above 2 would fall below the panel.
    float row = (h - 4) / 3;
    rounded(c, 4, 2 + row * frame, w - 4, 2 + row * (frame + 1), 4, rgb(0xf0b830));
  }
  return c.resolve();
}

Image paint_seed(const SpriteInfo& s, const Look& look, int) {
  Rgba col = colour_named(look.arg(0), rgb(0x60c040));
  int size = look.int_arg(1, 2);
  Canvas c(s.width, s.height, 3);
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // Sizes 1, 2 and 3 give factors of 0.7, 0.85 and 1, which scale the bean, its highlight and the
  // leaf alike.
  float k = 0.55f + 0.15f * size;
  // The centre's distance from the bottom grows with k, so small and large beans all rest near the
  // lower edge instead of floating in the middle.
  Vec2 o{w / 2, h - h * 0.45f * k - 1};
  // A bean with a highlight and a small leaf.
  c.ellipse(o, w * 0.3f * k + 1, h * 0.42f * k + 1, 20, kInk);
  c.ellipse(o, w * 0.3f * k, h * 0.42f * k, 20, col, true);
  c.ellipse(o + Vec2{-w * 0.08f * k, -h * 0.15f * k}, w * 0.08f * k, h * 0.14f * k, 20,
            shade(col, 0.6f));
  // Near the bean's upper right end; the leaf is offset from here by amounts that also scale with
  // k, so it stays attached at each size.
  Vec2 stem = o + Vec2{w * 0.12f * k, -h * 0.4f * k};
  c.ellipse(stem + Vec2{3 * k, -2 * k}, 4.f * k, 1.8f * k, -30, rgb(0x40a040));
  return c.resolve();
}

}  // namespace qv::art
