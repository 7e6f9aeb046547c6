/*
 * Turns joint angles, a build and a set of colours into a fighter drawn from outlined capsules,
 * ellipses and polygons. paint_figure works out the joints from the hip outwards, turns the
 * skeleton, shifts it to the feet and then paints from back to front, with paint_head called
 * between the torso and the front arm. paint_head also works alone at another scale. Part colours
 * go through Ink, which applies silhouette, tint and opacity in one place. Later shapes cover
 * earlier ones on the canvas, so the order of the calls decides what is visible. blend mixes two
 * poses before painting.
 */
#include "art/figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::art {

namespace {

constexpr float kDeg = 3.14159265358979f / 180.f;
const Rgba kInk = rgb(0x18121e);
constexpr float kInkWidth = 0.85f;

// Limb angles are in degrees from straight down: 0 gives (0, 1) and 90 gives (1, 0), towards the
// side the face looks to.
Vec2 dir(float deg) {
  return {std::sin(deg * kDeg), std::cos(deg * kDeg)};
}

// With y growing downwards, positive degrees turn clockwise on screen: (1, 0) about the origin by
// 90 becomes (0, 1), which is below it.
Vec2 rotate_about(Vec2 p, Vec2 centre, float deg) {
  float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
  Vec2 d = p - centre;
  return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

// len scales the bones and wid the limb and torso radii. The head uses neither, so it is the same
// size on every build.
struct Proportions {
  float len = 1, wid = 1;
};

Proportions proportions(Build b) {
  switch (b) {
    case Build::Slim:
      return {1.0f, 0.84f};
    case Build::Heavy:
      return {0.98f, 1.28f};
    case Build::Short:
      return {0.9f, 1.05f};
    case Build::Tall:
      return {1.05f, 0.92f};
    case Build::Normal:
      break;
  }
  return {};
}

// The drawing colour of a part, after the options' tint and opacity.
struct Ink {
  // Held by reference, so the options must outlive the Ink; both painters create it on the stack
  // for one call.
  const FigureOptions& o;
  Rgba operator()(Rgba c, float darken = 0) const {
    // A silhouette ignores the part's colour and darkening. The outline gets the same tint, which
    // makes the figure one flat shape.
    if (o.silhouette) return with_alpha(o.tint, o.tint.a * o.alpha);
    Rgba r = darken != 0 ? shade(c, -darken) : c;
    // Opacity comes from the original colour, so darkening a part can't change how transparent it
    // is.
    return with_alpha(r, c.a * o.alpha);
  }
  Rgba outline() const {
    if (o.silhouette) return with_alpha(o.tint, o.tint.a * o.alpha);
    return with_alpha(kInk, o.alpha);
  }
};

// A limb segment with its ink outline under it.
void limb(Canvas& c, const Ink& ink, Vec2 a, Vec2 b, float r0, float r1, Rgba colour,
          float darken = 0) {
  // The wider capsule goes first, and the fill on top leaves a rim of kInkWidth. Swapping the two
  // would bury the colour under ink.
  c.capsule(a, b, r0 + kInkWidth, r1 + kInkWidth, ink.outline(), false);
  c.capsule(a, b, r0, r1, ink(colour, darken), !ink.o.silhouette);
}

void blob(Canvas& c, const Ink& ink, Vec2 p, float r, Rgba colour, float darken = 0) {
  limb(c, ink, p, p, r, r, colour, darken);
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

// Points of a head-relative polygon, turned by `tilt` and scaled.
std::vector<Vec2> head_shape(Vec2 centre, float s, float tilt, std::initializer_list<Vec2> pts) {
  // Points are in head units around the centre, with +x towards the face and -y towards the crown;
  // the skull is 6 by 6.5 units. Scaling comes before turning.
  std::vector<Vec2> out;
  for (Vec2 p : pts) out.push_back(rotate_about(centre + p * s, centre, tilt));
  return out;
}

void shape(Canvas& c, const Ink& ink, const std::vector<Vec2>& pts, Rgba colour, float s) {
  // Ink first: the polygon's edges as strokes, then the fill.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // Strokes are centred on the edges, so the later fill hides their inner half. The modulo joins
    // the last point to the first, and an empty list draws no strokes.
    c.capsule(pts[i], pts[(i + 1) % pts.size()], kInkWidth * s * 0.6f, kInkWidth * s * 0.6f,
              ink.outline(), false);
  }
  c.polygon(pts, ink(colour));
}

Vec2 on_head(Vec2 centre, float radius, float angle_deg) {
  // 0 degrees is the face side (+x), 90 the crown.
  return {centre.x + std::cos(angle_deg * kDeg) * radius,
          centre.y - std::sin(angle_deg * kDeg) * radius};
}

void spikes(Canvas& c, const Ink& ink, Vec2 centre, float s, float tilt, Rgba colour,
            std::initializer_list<float> angles, std::initializer_list<float> lengths, float sweep,
            float base_half_deg) {
  // Between the skull's two radii of 6 and 6.5, so spike bases and tips follow the head closely.
  const float r = 6.3f * s;
  auto len = lengths.begin();
  for (float a : angles) {
    // Lengths pair with angles by position, and a missing one counts as 4.
    float l = (len != lengths.end() ? *len++ : 4.f) * s;
    Vec2 b0 = on_head(centre, r * 0.9f, a - base_half_deg);
    Vec2 b1 = on_head(centre, r * 0.9f, a + base_half_deg);
    // Angles grow from the face over the crown to the back, so a positive sweep leans the tip
    // backwards. For a = 85, sweep 18 and half-width 16, the base spans 69 to 101 degrees and the
    // tip is at 103.
    Vec2 tip = on_head(centre, r + l, a + sweep);
    shape(c, ink,
          {rotate_about(b0, centre, tilt), rotate_about(tip, centre, tilt),
           rotate_about(b1, centre, tilt)},
          colour, s);
  }
}

// The hair that lies behind the head (manes, tails, buns).
void hair_back(Canvas& c, const Ink& ink, Vec2 hc, float s, float tilt, const Figure& f) {
  // Runs before the skull is painted, so the skull covers the near part of these shapes. Styles
  // that have nothing behind the head fall to the default.
  switch (f.hair_style) {
    case HairStyle::Long:
      shape(c, ink,
            head_shape(hc, s, tilt, {{-3, -5}, {-8, -1}, {-10, 8}, {-11, 17}, {-6, 13}, {-4, 4}}),
            f.hair, s);
      break;
    case HairStyle::Ponytail:
      limb(c, ink, rotate_about(hc + Vec2{-5, -2} * s, hc, tilt),
           rotate_about(hc + Vec2{-11, 7} * s, hc, tilt), 2.4f * s, 1.2f * s, f.hair);
      break;
    case HairStyle::Bun:
      blob(c, ink, rotate_about(hc + Vec2{-5.5f, -4.5f} * s, hc, tilt), 3.f * s, f.hair);
      break;
    case HairStyle::Bob:
      shape(c, ink, head_shape(hc, s, tilt, {{-1, -6}, {-7.5f, -2}, {-7.5f, 5}, {-2, 6}, {0, 0}}),
            f.hair, s);
      break;
    default:
      break;
  }
}

// The hair (or crest, horns) drawn over the head.
void hair_front(Canvas& c, const Ink& ink, Vec2 hc, float s, float tilt, const Figure& f) {
  const Rgba h = f.hair;
  // Builds a crescent: an outer arc in 15 degree steps from the front angle towards the nape, then
  // three inner points leading back to the front. An angle of 35 gives 13 arc points ending at
  // 215; 40 gives 12 ending at 205. The inner points keep the hair off the face.
  auto cap = [&](float front_angle) {
    std::vector<Vec2> pts;
    for (float a = front_angle; a <= 215; a += 15) pts.push_back(on_head(hc, 6.3f * s + 0.6f, a));
    pts.push_back(on_head(hc, 6.3f * s * 0.8f, 215));
    pts.push_back(on_head(hc, 6.3f * s * 0.35f, 150));
    pts.push_back(on_head(hc, 6.3f * s * 0.55f, 70));
    for (auto& p : pts) p = rotate_about(p, hc, tilt);
    shape(c, ink, pts, h, s);
  };
  switch (f.hair_style) {
    case HairStyle::Spiky:
      // The large spikes come first so that the cap covers their bases; the single front spike
      // follows with a negative sweep, which points it towards the face.
      spikes(c, ink, hc, s, tilt, h, {55, 85, 115, 145, 180}, {4.5f, 6, 6, 5.5f, 4.5f}, 18, 16);
      cap(35);
      spikes(c, ink, hc, s, tilt, h, {40}, {3.f}, -25, 10);
      break;
    case HairStyle::TallSpiky:
      spikes(c, ink, hc, s, tilt, h, {60, 85, 110, 135, 160, 190}, {7, 10, 11, 10, 8, 6}, 8, 14);
      cap(35);
      spikes(c, ink, hc, s, tilt, h, {42}, {4.f}, -30, 10);
      break;
    case HairStyle::Long:
      cap(40);
      spikes(c, ink, hc, s, tilt, h, {45, 70}, {3, 2.5f}, -20, 12);
      break;
    case HairStyle::Flat:
      shape(c, ink,
            head_shape(
                hc, s, tilt,
                {{4.6f, -3.5f}, {5, -10}, {-5.5f, -10}, {-7, -3}, {-6.5f, 1}, {-3, -3}, {2, -5}}),
            h, s);
      break;
    case HairStyle::Mohawk:
      // No cap here, so the skin of the head stays visible beside the spikes.
      spikes(c, ink, hc, s, tilt, h, {70, 95, 120, 145, 170}, {4, 5.5f, 6, 5.5f, 4}, 10, 9);
      break;
    case HairStyle::Bun:
    case HairStyle::Ponytail:
    case HairStyle::Bob:
      cap(40);
      break;
    case HairStyle::Slick:
      shape(c, ink,
            head_shape(hc, s, tilt,
                       {{4.2f, -4.6f},
                        {1, -7.4f},
                        {-5, -6.5f},
                        {-9.5f, -2},
                        {-6.5f, 1.5f},
                        {-3, -2.5f},
                        {2, -4}}),
            h, s);
      break;
    case HairStyle::Crest:
      shape(c, ink,
            head_shape(hc, s, tilt,
                       {{3, -5.5f}, {0, -9.5f}, {-6, -8}, {-9, -3}, {-6.5f, 0}, {-3, -5}, {1, -6}}),
            h, s);
      break;
    case HairStyle::Horns:
      shape(c, ink, head_shape(hc, s, tilt, {{1, -5.5f}, {5, -12}, {3.5f, -5}}), h, s);
      shape(c, ink, head_shape(hc, s, tilt, {{-3, -5.5f}, {-4, -13}, {-0.5f, -6}}), h, s);
      break;
    case HairStyle::Antennae:
      for (Vec2 tip : {Vec2{4, -13}, Vec2{-1, -14}}) {
        // The base is drawn in to 0.3 of the tip's x: a tip at (4, -13) grows from (1.2, -5.5), so
        // the two antennae spread apart as they rise.
        Vec2 base = rotate_about(hc + Vec2{tip.x * 0.3f, -5.5f} * s, hc, tilt);
        Vec2 t = rotate_about(hc + tip * s, hc, tilt);
        limb(c, ink, base, t, 0.5f * s, 0.5f * s, h);
        blob(c, ink, t, 1.3f * s, h);
      }
      break;
    case HairStyle::Bald:
      break;
  }
}

void face_features(Canvas& c, const Ink& ink, Vec2 hc, float s, float tilt, const Figure& f,
                   Expression e) {
  // In one flat tint the features could not be told from the head, so they are left out. This
  // skips the beard too.
  if (ink.o.silhouette) return;
  auto at = [&](float x, float y) { return rotate_about(hc + Vec2{x, y} * s, hc, tilt); };
  Rgba dark = ink(shade(f.hair, -0.3f));
  Rgba white = ink(rgb(0xffffff));
  // Brow.
  c.line(at(1.6f, -2.4f), at(4.6f, e == Expression::Shout ? -1.2f : -2.0f), 0.9f * s, dark);
  // One eye is enough for a head seen from the side. Pain draws two lines meeting at the front,
  // like a closed eye, and Out draws a cross.
  switch (e) {
    case Expression::Calm:
    case Expression::Shout:
      c.ellipse(at(3.3f, -0.4f), 1.3f * s, 1.5f * s, tilt, white);
      c.circle(at(3.8f, -0.3f), 0.8f * s, ink(f.eyes));
      break;
    case Expression::Pain:
      c.line(at(2.2f, -1.2f), at(4.2f, -0.3f), 0.7f * s, dark);
      c.line(at(2.2f, 0.6f), at(4.2f, -0.3f), 0.7f * s, dark);
      break;
    case Expression::Out:
      c.line(at(2.3f, -1.3f), at(4.3f, 0.6f), 0.7f * s, dark);
      c.line(at(2.3f, 0.6f), at(4.3f, -1.3f), 0.7f * s, dark);
      break;
  }
  if (e == Expression::Shout || e == Expression::Pain) {
    c.ellipse(at(4.4f, 3.0f), 1.3f * s, 1.1f * s, tilt, ink(rgb(0x6a1020)));
  } else {
    c.line(at(3.4f, 3.2f), at(5.0f, 2.9f), 0.6f * s, ink(shade(f.skin, -0.45f)));
  }
  if (f.extra == Extra::Beard) {
    shape(c, ink, head_shape(hc, s, tilt, {{5.6f, 2}, {5, 6}, {1, 7.5f}, {-2, 5}, {1, 3}}),
          f.extra_colour, s);
  }
}

}  // namespace

// Fields that aren't mixed, such as face and grounded, come from a whatever t is. Angles are mixed
// as plain numbers without taking the shorter way round: 170 and -170 meet at 0 halfway, not at
// 180.
Pose blend(const Pose& a, const Pose& b, float t) {
  auto m = [t](float x, float y) { return x + (y - x) * t; };
  Pose p = a;
  p.torso = m(a.torso, b.torso);
  p.head = m(a.head, b.head);
  p.arm_front = m(a.arm_front, b.arm_front);
  p.elbow_front = m(a.elbow_front, b.elbow_front);
  p.arm_back = m(a.arm_back, b.arm_back);
  p.elbow_back = m(a.elbow_back, b.elbow_back);
  p.leg_front = m(a.leg_front, b.leg_front);
  p.knee_front = m(a.knee_front, b.knee_front);
  p.leg_back = m(a.leg_back, b.leg_back);
  p.knee_back = m(a.knee_back, b.knee_back);
  p.dx = m(a.dx, b.dx);
  p.dy = m(a.dy, b.dy);
  p.rot = m(a.rot, b.rot);
  p.glow = m(a.glow, b.glow);
  return p;
}

void paint_head(Canvas& c, Vec2 hc, float s, float tilt, const Figure& f, Expression face,
                const FigureOptions& o) {
  Ink ink{o};
  hair_back(c, ink, hc, s, tilt, f);
  // Ear behind, then the head.
  c.ellipse(hc, 6.0f * s + kInkWidth, 6.5f * s + kInkWidth, tilt, ink.outline());
  c.ellipse(hc, 6.0f * s, 6.5f * s, tilt, ink(f.skin), !o.silhouette);
  if (f.hair_style != HairStyle::Crest && f.hair_style != HairStyle::Horns) {
    // The ear: a soft shade, no ink, so that it never reads as a second eye.
    c.circle(rotate_about(hc + Vec2{-1.4f, 0.9f} * s, hc, tilt), 1.2f * s, ink(f.skin, 0.18f));
  }
  face_features(c, ink, hc, s, tilt, f, face);
  // Front hair goes last so that it can overlap the brow and the top of the skull.
  hair_front(c, ink, hc, s, tilt, f);
}

void paint_figure(Canvas& c, Vec2 feet, const Figure& f, const Pose& p, const FigureOptions& o) {
  const Proportions pr = proportions(f.build);
  const float L = pr.len, W = pr.wid;
  // At Normal build these lengths make an upright figure about 53 px tall: 25 from the ground to
  // the hip, 15 for the torso, and the rest for neck and head.
  const float thigh = 11.5f * L, shin = 11.5f * L, torso_len = 15.f * L;
  const float upper_arm = 9.f * L, fore_arm = 8.5f * L;

  // Skeleton in figure space, hip at the origin.
  Vec2 hip{0, 0};
  Vec2 up{std::sin(p.torso * kDeg), -std::cos(p.torso * kDeg)};
  Vec2 neck = hip + up * torso_len;
  Vec2 shoulder = neck - up * 1.8f;
  Vec2 sh_front = shoulder + Vec2{0.8f, 0}, sh_back = shoulder - Vec2{0.8f, 0};
  Vec2 head = neck + up * 6.6f;
  // Arm angles are measured from straight down, not from the torso, so leaning the torso moves the
  // shoulder but doesn't swing the arm. The elbow angle is added to the upper arm's.
  Vec2 elbow_f = sh_front + dir(p.arm_front) * upper_arm;
  Vec2 hand_f = elbow_f + dir(p.arm_front + p.elbow_front) * fore_arm;
  Vec2 elbow_b = sh_back + dir(p.arm_back) * upper_arm;
  Vec2 hand_b = elbow_b + dir(p.arm_back + p.elbow_back) * fore_arm;
  Vec2 hip_f = hip + Vec2{1.2f * W, 0}, hip_b = hip - Vec2{1.2f * W, 0};
  Vec2 knee_f = hip_f + dir(p.leg_front) * thigh;
  // The knee is subtracted, so a positive value bends the shin backwards: leg 30 with knee 50 puts
  // the shin at -20. The toe points 90 degrees ahead of the shin.
  Vec2 foot_f = knee_f + dir(p.leg_front - p.knee_front) * shin;
  Vec2 toe_f = foot_f + dir(p.leg_front - p.knee_front + 90) * 3.2f;
  Vec2 knee_b = hip_b + dir(p.leg_back) * thigh;
  Vec2 foot_b = knee_b + dir(p.leg_back - p.knee_back) * shin;
  Vec2 toe_b = foot_b + dir(p.leg_back - p.knee_back + 90) * 3.2f;

  // The turn and the shift below both run over this list, so a new joint has to be added here or
  // it stays behind. The hip is the pivot and is shifted on its own.
  std::vector<Vec2*> joints = {&neck,   &shoulder, &sh_front, &sh_back, &head,  &elbow_f,
                               &hand_f, &elbow_b,  &hand_b,   &hip_f,   &hip_b, &knee_f,
                               &foot_f, &toe_f,    &knee_b,   &foot_b,  &toe_b};
  for (Vec2* j : joints) *j = rotate_about(*j, hip, p.rot);

  // Place the hip: standing on the origin's line, or at the standing height when airborne.
  Vec2 shift = feet + Vec2{p.dx, p.dy - (thigh + shin + 1.8f)};
  // The turned skeleton is searched for its lowest part, with a margin for each part's thickness,
  // and that part is set on feet.y. A lying body thus rests on the floor as well. Standing upright
  // at Normal build, the feet are at 23, lowest is 25 and the hip ends up 25 px above the ground.
  // p.dy has no effect in this case.
  if (p.grounded) {
    float lowest = -1e9f;
    for (Vec2* j : {&foot_f, &toe_f, &foot_b, &toe_b, &knee_f, &knee_b, &hand_f, &hand_b})
      lowest = std::max(lowest, j->y + 2.f);
    lowest = std::max(lowest, head.y + 6.5f);
    lowest = std::max(lowest, hip.y + 4.5f * W);
    shift = Vec2{feet.x + p.dx, feet.y - lowest};
  }
  for (Vec2* j : joints) *j = *j + shift;
  hip = hip + shift;
  Vec2 hip_front = hip_f, hip_back = hip_b;

  Ink ink{o};
  const float back = 0.2f;
  Vec2 trail{-1, 0};

  // Cape and tail hang behind everything.
  if (f.extra == Extra::Cape) {
    // These offsets are added after the turn, so the cape hangs down the screen even when the body
    // is rotated.
    Vec2 a = sh_back + Vec2{-1.5f, -0.5f}, b = sh_front + Vec2{0.5f, -0.5f};
    Vec2 low = hip + Vec2{-6.5f, 14.f * L};
    shape(c, ink, {b, a, a + Vec2{-6, 8}, low + Vec2{-4, 4}, low + Vec2{4, 2}, hip + Vec2{0, 2}},
          shade(f.extra_colour, -0.15f), 1);
  }
  if (f.extra == Extra::Tail) {
    // Segments share end points and radii (2, 1.7, 1.4, 1), which makes the tail one tapering
    // line.
    Vec2 t0 = hip + Vec2{-3.f * W, 1}, t1 = t0 + Vec2{-5, 4}, t2 = t1 + Vec2{-4, -3},
         t3 = t2 + Vec2{-1, -5};
    limb(c, ink, t0, t1, 2.f, 1.7f, f.extra_colour);
    limb(c, ink, t1, t2, 1.7f, 1.4f, f.extra_colour);
    limb(c, ink, t2, t3, 1.4f, 1.0f, f.extra_colour);
  }
  // One shoulder wears the armour, and alt moves it to the other arm.
  const bool pads_back = f.extra == Extra::Pads && o.alt;
  const bool pads_front = f.extra == Extra::Pads && !o.alt;

  // Clothing is painted over skin with slightly larger radii, 2.9 against 2.6 for the sleeve, so
  // that no skin shows at its sides. The band sits between 62 and 90 percent of the forearm, and
  // the fist closes the end.
  auto arm = [&](Vec2 sh, Vec2 el, Vec2 ha, float darken) {
    limb(c, ink, sh, el, 2.6f * W, 2.3f * W, f.skin, darken);
    limb(c, ink, sh, lerp(sh, el, 0.6f), 2.9f * W, 2.6f * W, f.under, darken);
    limb(c, ink, el, ha, 2.3f * W, 2.1f * W, f.skin, darken);
    limb(c, ink, lerp(el, ha, 0.62f), lerp(el, ha, 0.9f), 2.45f * W, 2.35f * W, f.band, darken);
    blob(c, ink, ha, 2.6f * W, f.skin, darken);
  };
  // Trousers reach halfway down the shin and the boot takes over there at the same radius of 2.8,
  // so the leg has no step.
  auto leg = [&](Vec2 hp, Vec2 kn, Vec2 ft, Vec2 toe, float darken) {
    limb(c, ink, hp, kn, 3.4f * W, 3.0f * W, f.pants, darken);
    limb(c, ink, kn, lerp(kn, ft, 0.5f), 3.0f * W, 2.8f * W, f.pants, darken);
    limb(c, ink, lerp(kn, ft, 0.5f), ft, 2.8f * W, 2.6f * W, f.boots, darken);
    limb(c, ink, ft, toe, 2.2f * W, 1.8f * W, f.boots, darken);
  };
  // Shoulder armour rides on the top of the upper arm.
  auto pad = [&](Vec2 sh, Vec2 el, float darken) {
    limb(c, ink, lerp(sh, el, 0.05f), lerp(sh, el, 0.35f), 2.9f * W, 2.5f * W, f.extra_colour,
         darken);
  };

  // The far arm and leg come first and are darkened by 0.2, which sets them behind the torso. A
  // pad has to follow its arm, since it lies over the sleeve.
  arm(sh_back, elbow_b, hand_b, back);
  if (pads_back) pad(sh_back, elbow_b, back);
  leg(hip_back, knee_b, foot_b, toe_b, back);
  // Torso, undershirt at the neck, belt with its tails.
  Vec2 chest = lerp(hip, neck, 0.7f);
  // Two capsules meet at the chest with the same radius, 5.8, so the torso widens from the hip and
  // narrows again at the shoulder.
  limb(c, ink, hip, chest, 4.6f * W, 5.8f * W, f.top);
  limb(c, ink, chest, shoulder, 5.8f * W, 5.0f * W, f.top);
  blob(c, ink, lerp(shoulder, neck, 0.3f), 2.3f * W, f.under);
  limb(c, ink, hip + Vec2{-4.6f * W, -1.2f}, hip + Vec2{4.6f * W, -1.2f}, 1.5f, 1.5f, f.trim);
  limb(c, ink, hip + Vec2{-4.8f * W, -0.5f}, hip + Vec2{-7.f * W, 5}, 0.9f, 0.7f, f.trim);
  // Painted after the belt, so a raised front thigh covers it.
  leg(hip_front, knee_f, foot_f, toe_f, 0);
  if (f.extra == Extra::Scarf) {
    limb(c, ink, neck + Vec2{-3, 0.5f}, neck + Vec2{3, 0.5f}, 2.f, 2.f, f.extra_colour);
    limb(c, ink, neck + Vec2{-2.5f, 0.5f}, neck + Vec2{-10, 3} + trail, 1.6f, 1.0f, f.extra_colour);
  }
  limb(c, ink, neck, lerp(neck, head, 0.5f), 2.1f * W, 2.1f * W, f.skin);
  // The head's position follows the body's full turn but its tilt takes 0.3 of it: rot 90 with
  // head 10 tilts it by 37 degrees.
  paint_head(c, head, 1.f, p.rot * 0.3f + p.head, f, p.face, o);
  // Comes after the head so that a raised fist or guard passes in front of the face.
  arm(sh_front, elbow_f, hand_f, 0);
  if (pads_front) pad(sh_front, elbow_f, 0);

  if (p.glow > 0 && !o.silhouette) {
    // The glow is added as light over the finished figure, and at p.glow = 1 it has a radius of 8
    // on the front hand and 6 on the back one. Over is restored because the caller may keep
    // drawing on this canvas.
    c.set_blend(Blend::Add);
    c.glow(hand_f, 4.f + 4.f * p.glow, with_alpha(f.energy, 0.9f * p.glow * o.alpha));
    c.glow(hand_b, 3.f + 3.f * p.glow, with_alpha(f.energy, 0.6f * p.glow * o.alpha));
    c.set_blend(Blend::Over);
  }
}

}  // namespace qv::art
