// Energy pictures: ki blasts, auras, beams, shots, lightning, the light wall and the glow.
#include <cmath>

#include "art/looks.h"

namespace qv::art {

namespace {

constexpr float kTau = 6.2831853f;

Vec2 origin_of(const SpriteInfo& s) {
  return {static_cast<float>(s.xorigin), static_cast<float>(s.yorigin)};
}

// Painters differ in where they keep the colour: argument 1 for beams, 0 for the others that call
// this. Light blue is passed on as the fallback.
Rgba colour_arg(const Look& look, std::size_t i) {
  return colour_named(look.arg(i), rgb(0x80c0ff));
}

}  // namespace

Image paint_blast(const SpriteInfo& s, const Look& look, int frame) {
  Rgba col = colour_arg(look, 0);
  const bool second = look.kind == "blast2";
  Canvas c(s.width, s.height, 2);
  Vec2 o = origin_of(s);
  float r = std::min(s.width, s.height) * 0.5f;
  // One loop is one full turn, so the picture after the last frame would equal frame 0 and the
  // spin has no jump. With 8 frames a step is 45 degrees.
  float phase = kTau * frame / s.frames;
  c.set_blend(Blend::Add);
  c.glow(o, r, with_alpha(col, 0.9f));
  c.set_blend(Blend::Over);
  if (second) {
    // A spinning disc with a bright rim: told apart from the plain blast at a glance.
    c.ellipse(o, r * 0.62f, r * 0.62f, 0, shade(col, -0.2f));
    for (int i = 0; i < 3; ++i) {
      float a = phase + i * kTau / 3;
      Vec2 p = o + Vec2{std::cos(a), std::sin(a)} * (r * 0.38f);
      c.circle(p, r * 0.16f, shade(col, 0.6f));
    }
    c.circle(o, r * 0.22f, rgb(0xffffff));
  } else {
    c.circle(o, r * 0.5f, col);
    // Sparkles turning around the core.
    for (int i = 0; i < 4; ++i) {
      float a = phase + i * kTau / 4;
      Vec2 d{std::cos(a), std::sin(a)};
      c.line(o + d * (r * 0.3f), o + d * (r * 0.85f), 1.f, with_alpha(shade(col, 0.7f), 0.8f));
    }
    c.circle(o + Vec2{0.8f, 0}, r * 0.3f, shade(col, 0.75f));
  }
  return c.resolve();
}

Image paint_aura(const SpriteInfo& s, const Look& look, int frame) {
  Rgba col = colour_arg(look, 0);
  const bool seed = look.kind == "seedaura";
  const bool charge = look.arg(1) == "charge";
  Canvas c(s.width, s.height, 2);
  Vec2 feet = origin_of(s);
  const float body_top = feet.y - 56;
  const float phase = static_cast<float>(frame) / s.frames;
  if (seed) {
    // Rings rising around the body and motes of light.
    for (int i = 0; i < 3; ++i) {
      // The three rings are a third of the loop apart and wrap: phase 0.75 with i = 1 gives 0.083.
      // Opacity falls to zero as t nears 1, so a ring's jump back to the feet is not seen.
      float t = std::fmod(phase + i / 3.f, 1.f);
      float y = feet.y - 4 - t * 60;
      c.ellipse({feet.x, y}, 17 - 4 * t, 4.5f - t, 0, with_alpha(col, 0.65f * (1 - t)));
      c.ellipse({feet.x, y}, 14 - 4 * t, 3.f - t, 0, with_alpha(col, 0.0f));
    }
    c.set_blend(Blend::Add);
    for (int i = 0; i < 10; ++i) {
      float t = std::fmod(phase + hash01(i, 1, 7), 1.f);
      Vec2 p{feet.x - 16 + 32 * hash01(i, 2, 7), feet.y - 6 - t * 62};
      c.glow(p, 3.f, with_alpha(col, 0.9f * (1 - t)));
    }
    c.set_blend(Blend::Over);
    return c.resolve();
  }
  // Flame tongues licking upwards around the body; the charging aura is taller and stronger.
  const int tongues = charge ? 9 : 7;
  const float height = charge ? 66 : 58;
  const float alpha = charge ? 0.5f : 0.28f;
  for (int layer = 0; layer < 2; ++layer) {
    float width = layer == 0 ? 20.f : 15.f;
    Rgba lc = layer == 0 ? col : shade(col, 0.5f);
    for (int i = 0; i < tongues; ++i) {
      float u = (i + 0.5f) / tongues * 2 - 1;  // -1..1 across the body
      // The wave makes a whole cycle per loop, so the flames join up at the wrap; the 0.37 offset
      // keeps neighbours out of step.
      float wave = std::sin(kTau * (phase + i * 0.37f));
      // The 1 - u * u term makes the middle tallest: at height 58 a centre tongue reaches 58 px
      // and an outermost one of 7 about 45, before the wave moves the tip by up to 4.
      float top = feet.y - height * (0.7f + 0.3f * (1 - u * u)) - 4 * wave;
      float x = feet.x + u * width;
      c.polygon({{x - 5, feet.y + 2}, {x + 5, feet.y + 2}, {x + 2 * wave, top}},
                with_alpha(lc, alpha * (layer == 0 ? 1.f : 0.8f)));
    }
  }
  // Keep the middle see-through so the fighter reads through the aura.
  c.ellipse({feet.x, body_top + 30}, 9, 24, 0, with_alpha(shade(col, 0.6f), charge ? 0.25f : 0.1f));
  return c.resolve();
}

// A part other than body or back is painted as the head. The parts share one shimmer formula, so
// at equal frame numbers and counts their bands have the same thickness and join.
Image paint_beam(const SpriteInfo& s, const Look& look, int frame) {
  std::string_view part = look.arg(0, "body");
  Rgba col = colour_arg(look, 1);
  Canvas c(s.width, s.height, part == "body" ? 1 : 2);
  Vec2 o = origin_of(s);
  const float shimmer = 1.f + 0.08f * std::sin(kTau * frame / s.frames);
  const float half = 13.f * shimmer;  // half the body's thickness (28 px)
  // Paints the beam's cross-section as nested stripes, widest and faintest first, because a later
  // stripe covers the middle of the earlier ones. With half = 13 they reach 13, 9.1, 4.9 and 2.1
  // px from the axis.
  auto band = [&](float x0, float x1) {
    c.rect(x0, o.y - half, x1, o.y + half, with_alpha(col, 0.55f));
    c.rect(x0, o.y - half * 0.7f, x1, o.y + half * 0.7f, col);
    c.rect(x0, o.y - half * 0.38f, x1, o.y + half * 0.38f, shade(col, 0.75f));
    c.rect(x0, o.y - half * 0.16f, x1, o.y + half * 0.16f, rgb(0xffffff));
  };
  if (part == "body") {
    band(0, static_cast<float>(s.width));
    return c.resolve();
  }
  if (part == "back") {
    // The flare at the hands where the beam leaves.
    c.set_blend(Blend::Add);
    c.glow(o, 15.f * shimmer, with_alpha(col, 1.f));
    c.set_blend(Blend::Over);
    c.circle(o, 8.5f * shimmer, col);
    c.circle(o, 5.5f * shimmer, shade(col, 0.7f));
    band(o.x, static_cast<float>(s.width));
    c.circle(o, 3.5f, rgb(0xffffff));
    return c.resolve();
  }
  // Head: the body widens into a bright round tip.
  band(0, o.x + 4);
  Vec2 tip{o.x + 12, o.y};
  c.set_blend(Blend::Add);
  c.glow(tip, 19.f * shimmer, with_alpha(col, 0.9f));
  c.set_blend(Blend::Over);
  c.ellipse(tip, 15.f * shimmer, 15.5f * shimmer, 0, with_alpha(col, 0.8f));
  c.ellipse(tip, 11.f * shimmer, 11.f * shimmer, 0, shade(col, 0.5f));
  c.ellipse(tip + Vec2{1, 0}, 6.5f, 6.5f, 0, rgb(0xffffff));
  return c.resolve();
}

Image paint_shot(const SpriteInfo& s, const Look& look, int frame) {
  Rgba col = colour_arg(look, 0);
  Canvas c(s.width, s.height, 2);
  Vec2 o = origin_of(s) + Vec2{6, 0};
  float phase = kTau * frame / s.frames;
  // A comet: trailing flames behind (-x), a bright ball in front.
  for (int i = 0; i < 5; ++i) {
    float y = o.y + (i - 2) * 5.f + 1.5f * std::sin(phase + i);
    // Flame tips swing between 18 and 30 px behind o.x. phase * 2 is a whole number of cycles per
    // loop; a fractional factor would make the flames jump at the wrap.
    float len = 16 + 6 * std::sin(phase * 2 + i * 1.7f);
    c.polygon({{o.x - 2, y - 3}, {o.x - 2, y + 3}, {o.x - 2 - len - 6, y}}, with_alpha(col, 0.6f));
  }
  c.set_blend(Blend::Add);
  c.glow(o, 18, with_alpha(col, 0.9f));
  c.set_blend(Blend::Over);
  c.circle(o, 11, col);
  c.circle(o, 7, shade(col, 0.6f));
  c.circle(o + Vec2{1.5f, -1}, 3.5f, rgb(0xffffff));
  return c.resolve();
}

Image paint_lightning(const SpriteInfo& s, const Look& look, int frame) {
  Rgba col = colour_arg(look, 0);
  Canvas c(s.width, s.height, 2);
  Vec2 feet = origin_of(s);
  // Each frame a different set of jagged bolts crawling over the body.
  for (int b = 0; b < 3; ++b) {
    Vec2 p{feet.x - 14 + 28 * hash01(b, frame, 11), feet.y - 56 + 10 * hash01(frame, b, 12)};
    for (int seg = 0; seg < 6; ++seg) {
      // A step goes 6 to 10 px down and at most 7 sideways, and the next starts where it ends, so
      // six steps make one unbroken bolt 36 to 60 px tall.
      Vec2 q = p + Vec2{-7 + 14 * hash01(seg, b, frame + 13), 6 + 4 * hash01(b, seg, frame + 14)};
      c.line(p, q, 2.2f, with_alpha(col, 0.6f));
      c.line(p, q, 0.9f, rgb(0xffffff));
      p = q;
    }
  }
  return c.resolve();
}

Image paint_lightwall(const SpriteInfo& s, const Look&, int) {
  Canvas c(s.width, s.height, 2);
  Vec2 o = origin_of(s);
  float w = static_cast<float>(s.width);
  c.set_blend(Blend::Add);
  for (int i = 0; i < 4; ++i) {
    // Nested columns add up towards the middle: for a width of 100 the half-widths are 50, 39, 28
    // and 17, so the centre gets four layers of light and the edge one.
    float half = w * 0.5f * (1 - i * 0.22f);
    Rgba col = mix(rgb(0x70ff90), rgb(0xffffff), i / 3.f);
    c.rect(o.x - half, 0, o.x + half, static_cast<float>(s.height), with_alpha(col, 0.22f));
  }
  c.set_blend(Blend::Over);
  return c.resolve();
}

Image paint_glow(const SpriteInfo& s, const Look&, int frame) {
  Canvas c(s.width, s.height, 2);
  Vec2 o = origin_of(s);
  // Counting from 1 makes t reach 1 on the last frame, where the white core has faded out and the
  // blue halo is left at 0.2 opacity.
  float t = (frame + 1.f) / s.frames;
  c.set_blend(Blend::Add);
  c.glow(o, 8 + 22 * t, with_alpha(rgb(0x80c0ff), 1 - t * 0.8f));
  c.glow(o, 4 + 10 * t, with_alpha(rgb(0xffffff), 1 - t));
  c.set_blend(Blend::Over);
  return c.resolve();
}

}  // namespace qv::art
