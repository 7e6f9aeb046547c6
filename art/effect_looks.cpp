// One-shot effects (sparks, impacts, explosions, fireworks) and dust motes.
#include <cmath>

#include "art/looks.h"

namespace qv::art {

namespace {

constexpr float kTau = 6.2831853f;

Vec2 origin_of(const SpriteInfo& s) {
  return {static_cast<float>(s.xorigin), static_cast<float>(s.yorigin)};
}

Vec2 polar(float angle, float r) {
  return {std::cos(angle) * r, std::sin(angle) * r};
}

// Rays bursting out from the centre: t runs 0..1 over the effect's life.
void burst(Canvas& c, Vec2 o, float t, float reach, int rays, Rgba col, float width, int seed) {
  for (int i = 0; i < rays; ++i) {
    // The jitter is at most half a slot, so neighbouring rays can't swap places: 8 rays lie 45
    // degrees apart and shift by up to 22.5. The frame isn't hashed, so a ray keeps its direction
    // through the whole effect.
    float a = kTau * (i + 0.5f * hash01(i, seed, 1)) / rays;
    float len = reach * (0.6f + 0.4f * hash01(i, seed, 2));
    // Both ends travel outwards: for len 10 the ray spans 0 to 3.5 at t = 0 and 3 to 6.75 at t =
    // 0.5.
    float r0 = len * t * 0.6f, r1 = len * (0.35f + 0.65f * t);
    c.line(o + polar(a, r0), o + polar(a, r1), width * (1.2f - t), with_alpha(col, 1.1f - t));
  }
}

}  // namespace

// Needs s.frames above zero, because t divides by it. A kind that matches no branch draws nothing
// and yields the blank canvas.
Image paint_effect(const SpriteInfo& s, const Look& look, int frame) {
  std::string_view kind = look.arg(0, "spark");
  Canvas c(s.width, s.height, 2);
  Vec2 o = origin_of(s);
  // t runs over [0, 1): the last frame, shown once before the effect ends, still shows.
  const float t = static_cast<float>(frame) / s.frames;
  const float r = std::min(s.width, s.height) * 0.5f;
  if (kind == "spark") {
    c.set_blend(Blend::Add);
    c.glow(o, r * (0.5f + 0.5f * t), with_alpha(rgb(0xfff0a0), 1 - t));
    // The blend mode stays on the canvas until changed, so it must go back to Over or the rays
    // would be added to the glow as well.
    c.set_blend(Blend::Over);
    burst(c, o, t, r * 0.95f, 8, rgb(0xffffff), 2.4f, 3);
    burst(c, o, t, r * 0.7f, 6, rgb(0xffd040), 1.6f, 4);
  } else if (kind == "impact") {
    // A heavier hit: shockwave ring, thick rays and a white core.
    float ring = r * (0.3f + 0.65f * t);
    c.ellipse(o, ring, ring, 0, with_alpha(rgb(0xffffff), 0.8f * (1 - t)));
    c.ellipse(o, ring - 3, ring - 3, 0, with_alpha(rgb(0xffa030), 0.0f));
    c.set_blend(Blend::Add);
    c.glow(o, r * (0.7f - 0.3f * t), with_alpha(rgb(0xffb040), 1 - t));
    c.set_blend(Blend::Over);
    burst(c, o, t, r, 10, rgb(0xffe070), 3.4f, 5);
    // The core is gone from the halfway point: with 6 frames it shows in frames 0 to 2.
    if (t < 0.5f) c.circle(o, r * 0.3f * (1 - t), rgb(0xffffff));
  } else if (kind == "floor") {
    // Dust thrown up on both sides of a landing body.
    for (int side = -1; side <= 1; side += 2) {
      for (int i = 0; i < 4; ++i) {
        float spread = (8 + 22 * t) * (0.6f + 0.4f * i / 3.f);
        Vec2 p = o + Vec2{side * spread, -3 - 10 * t * hash01(i, side + 2, 9) - i * 2.f};
        c.circle(p, 3 + 5 * t * (1 - i * 0.15f), with_alpha(rgb(0xd8c8b0), 0.85f * (1 - t)));
      }
    }
    c.ellipse(o + Vec2{0, -2}, 10 + 20 * t, 3, 0, with_alpha(rgb(0xfff0d0), 0.8f * (1 - t)));
  } else if (kind == "clash") {
    c.set_blend(Blend::Add);
    c.glow(o, r, with_alpha(rgb(0xa0e0ff), 0.9f - 0.5f * t));
    c.set_blend(Blend::Over);
    for (int i = 0; i < 4; ++i) {
      // Hashing the frame makes the bolts jump to new angles from picture to picture, unlike the
      // fixed rays of burst.
      float a = kTau * hash01(i, frame, 21);
      Vec2 p = o, d = polar(a, r * 0.28f);
      for (int k = 0; k < 3; ++k) {
        Vec2 q = p + d + polar(a + 1.5f * (hash01(k, i, frame) - 0.5f), 2);
        c.line(p, q, 1.3f, rgb(0xffffff));
        p = q;
      }
    }
  } else if (kind == "explosion") {
    // The square root makes the blast swell early: at t = 0.25 it is already at 0.675 of full
    // size.
    float grow = 0.35f + 0.65f * std::sqrt(t);
    Rgba fire = mix(rgb(0xfff0a0), rgb(0xff5020), t);
    // Smoke opacity is zero at t = 0 and peaks at 0.525 halfway. The puffs reach 0.67 of r * grow,
    // inside the 0.75 fireball painted over them, so they emerge as the fire turns transparent.
    Rgba smoke = with_alpha(rgb(0x504848), 0.7f * t * (1 - t) * 3);
    for (int i = 0; i < 6; ++i) {
      Vec2 p = o + polar(kTau * i / 6 + 0.5f, r * 0.35f * grow);
      c.circle(p, r * 0.32f * grow, smoke);
    }
    c.circle(o, r * 0.75f * grow, with_alpha(fire, 1 - t * 0.8f));
    c.circle(o, r * 0.45f * grow, with_alpha(rgb(0xffffd0), 1 - t));
  } else if (kind == "firework") {
    // White so that the game's random tint colours it; trails fade behind the sparks.
    float reach = r * 0.95f * std::sqrt(t);
    for (int i = 0; i < 16; ++i) {
      float a = kTau * i / 16 + 0.2f * hash01(i, 3, 31);
      float rr = reach * (0.8f + 0.2f * hash01(i, 4, 31));
      // Falling with t squared mimics gravity: at t = 0.5 the head has dropped 1.5 px and the tail
      // 0.75.
      Vec2 head = o + polar(a, rr) + Vec2{0, 6 * t * t};
      Vec2 tail = o + polar(a, rr * 0.55f) + Vec2{0, 3 * t * t};
      c.line(tail, head, 1.2f, with_alpha(rgb(0xffffff), 0.6f * (1 - t)));
      c.circle(head, 1.8f * (1 - 0.5f * t), with_alpha(rgb(0xffffff), 1 - t * t));
    }
    if (t < 0.2f) c.circle(o, 4, rgb(0xffffff));
  }
  return c.resolve();
}

Image paint_dust(const SpriteInfo& s, const Look& look, int frame) {
  std::string_view kind = look.arg(0, "grass");
  Canvas c(s.width, s.height, 4);
  Vec2 o = origin_of(s);
  if (kind == "smoke") {
    Rgba col = rgb(0xb0a8a0, 0.8f);
    c.circle(o + Vec2{-0.5f, 0.5f}, 2.4f + 0.5f * frame, col);
    c.circle(o + Vec2{1.2f, -0.8f}, 1.6f + 0.3f * frame, shade(col, 0.2f));
  } else {
    // Any kind other than smoke and purple, unknown ones included, is painted green.
    Rgba col = kind == "purple" ? rgb(0xb070e0) : rgb(0x60c040);
    // A blade of grass or a leaf, in three shapes.
    float a = 0.6f + frame * 0.9f;
    Vec2 d = polar(a, 3.2f);
    c.capsule(o - d, o + d, 0.9f, 0.3f, col, true);
    if (frame == 2) c.capsule(o, o + polar(a + 1.2f, 2.5f), 0.6f, 0.2f, shade(col, 0.2f), true);
  }
  return c.resolve();
}

}  // namespace qv::art
