/*
 * Turns a pose name and a frame number into one blended figure pose. Small helpers each take a
 * Pose by value and return a changed copy, so a key pose is written as nested calls, starting from
 * P. The clips are gathered into a table on the first lookup and stay unchanged afterwards, which
 * is why find_pose can hand out plain pointers into it. A caller looks up the clip once, then asks
 * pose_at for each frame, which picks two neighbouring keys and blends them.
 */
#include "art/poses.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv::art {

namespace {

using E = Expression;

// Compact key-pose constructor: torso, head, front arm and elbow, back arm and elbow,
// front leg and knee, back leg and knee.
Pose P(float torso, float head, float af, float ef, float ab, float eb, float lf, float kf,
       float lb, float kb) {
  // Sets the joint angles only; offset, rotation, glow, face and grounded keep Pose's defaults
  // until a wrapper below changes them. All ten arguments are floats, so a swapped pair still
  // compiles: keep to the order joint, then its elbow or knee, front before back.
  Pose p;
  p.torso = torso;
  p.head = head;
  p.arm_front = af;
  p.elbow_front = ef;
  p.arm_back = ab;
  p.elbow_back = eb;
  p.leg_front = lf;
  p.knee_front = kf;
  p.leg_back = lb;
  p.knee_back = kb;
  return p;
}

// Assigns dy rather than adding to it, so a shift must go outside: shifted(air(p), 0, 1) ends at
// dy -3, while air(shifted(p, 0, 1)) drops the shift and ends at -4.
Pose air(Pose p, float dy = -4) {
  p.grounded = false;
  p.dy = dy;
  return p;
}
Pose turned(Pose p, float rot) {
  p.rot = rot;
  return p;
}
Pose lit(Pose p, float glow) {
  p.glow = glow;
  return p;
}
Pose face(Pose p, Expression e) {
  p.face = e;
  return p;
}
// Adds to the offsets already in the pose, unlike air, so shifts can be stacked.
Pose shifted(Pose p, float dx, float dy) {
  p.dx += dx;
  p.dy += dy;
  return p;
}

const Pose kGuard = P(6, -2, 40, 95, 25, 110, 16, 14, -16, 8);

// Each clip needs at least one key, because pose_at indexes by the key count and takes remainders
// with it. In a one-shot clip the last key is the one that gets held, so the final position
// belongs there.
std::vector<std::pair<std::string_view, PoseClip>> build_table() {
  std::vector<std::pair<std::string_view, PoseClip>> t;
  // The name is stored as a view without a copy, so it has to outlive the table; the string
  // literals used here do.
  auto add = [&](std::string_view name, std::vector<Pose> keys, bool cycle) {
    t.push_back({name, PoseClip{std::move(keys), cycle}});
  };
  // Standing guard, breathing.
  add("stand", {kGuard, shifted(P(7, 0, 38, 100, 24, 112, 17, 17, -15, 11), 0, 0.6f)}, true);
  // Walking forward.
  add("move",
      {P(12, 0, 30, 80, -25, 60, 32, 15, -22, 35), P(12, 0, 10, 70, 5, 70, 5, 25, 5, 10),
       P(12, 0, -20, 60, 30, 80, -22, 35, 32, 15), P(12, 0, 5, 70, 10, 70, 5, 10, 5, 25)},
      true);
  // Take-off: pushing off, rising, tucked at the top.
  add("jump",
      {air(P(-4, -6, 160, 10, 140, 20, 4, 4, -8, 10), -2),
       air(P(0, -4, 150, 20, 120, 30, 30, 50, -5, 40), -4),
       air(P(10, 0, 60, 90, 40, 100, 60, 100, 40, 110), -6)},
      false);
  // Falling: limbs spread to catch the landing.
  add("fall",
      {air(P(-6, -4, 120, 30, 100, 40, 20, 30, -10, 20), -4),
       air(P(-8, -6, 130, 20, 110, 30, 25, 20, -15, 15), -3),
       air(P(-8, -6, 135, 20, 115, 30, 25, 12, -18, 10), -2)},
      false);
  // Powering up: wide stance, fists down at the sides, shouting.
  add("charge",
      {face(lit(P(0, -8, -10, 105, -18, 100, 30, 40, -28, 25), 0.7f), E::Shout),
       face(lit(shifted(P(0, -8, -12, 108, -20, 102, 31, 42, -29, 26), 0.4f, 0.5f), 1.f),
            E::Shout)},
      true);
  // Hovering: knees drawn up, guard held.
  add("airstand",
      {air(P(4, 0, 40, 95, 25, 110, 40, 70, 15, 60), -5),
       air(P(4, 0, 42, 92, 27, 108, 42, 72, 17, 62), -4)},
      true);
  // Flying forward: body laid along the flight, fist ahead.
  add("airmove",
      {air(turned(P(0, -25, 170, 0, 20, 30, 10, 20, -10, 30), 62), -8),
       air(turned(P(0, -25, 168, 0, 25, 25, 5, 15, -12, 25), 64), -7)},
      true);
  // Ki blast from the front hand.
  add("shoot",
      {P(0, 0, 30, 120, 20, 110, 18, 14, -18, 8),
       lit(P(12, 0, 92, 5, 30, 100, 22, 14, -20, 6), 1.f),
       lit(P(12, 0, 90, 0, 30, 100, 22, 14, -20, 6), 0.6f),
       P(8, 0, 70, 30, 28, 105, 20, 14, -18, 8)},
      false);
  // Arms crossed before the face.
  add("block",
      {P(-6, 6, 70, 115, 60, 125, 22, 25, -18, 14), P(-7, 6, 72, 115, 62, 125, 22, 26, -18, 15)},
      false);
  // Lying on the back.
  add("dead", {face(turned(P(0, 0, 60, 20, 120, 30, 5, 10, -5, 25), -90), E::Out)}, false);
  // Hurt: 0 level (recoil), 1 falling, 2 rising.
  add("hurt",
      {face(P(-20, -25, 60, 40, 30, 50, 25, 20, -15, 30), E::Pain),
       face(air(turned(P(-10, -20, 130, 30, 160, 20, 50, 40, 30, 60), -40), -6), E::Pain),
       face(air(turned(P(-20, -30, 170, 10, 150, 20, -10, 30, -30, 40), 25), -6), E::Pain)},
      false);
  // Special skill: hands cupped at the hip gather energy, then thrust forward.
  add("cast",
      {P(-5, 0, -35, 85, -45, 85, 24, 25, -24, 15),
       lit(P(-8, 0, -40, 90, -50, 90, 26, 30, -26, 18), 0.5f),
       lit(P(-10, 0, -45, 95, -55, 95, 28, 34, -28, 20), 1.f),
       lit(P(-10, -2, -45, 95, -55, 95, 28, 34, -28, 20), 1.f),
       lit(P(10, 0, 88, 0, 84, 5, 28, 20, -28, 10), 1.f),
       lit(P(12, 0, 90, 0, 86, 4, 30, 20, -30, 10), 1.f)},
      false);
  // Entry: arms folded, then a raised fist and a shout.
  add("intro",
      {P(0, 4, 60, 120, 55, 125, 8, 4, -8, 4), P(0, 4, 60, 120, 55, 125, 8, 4, -8, 4),
       P(0, -4, 90, 100, 40, 110, 14, 10, -14, 8),
       face(lit(P(-4, -10, 165, 15, 20, 60, 24, 20, -24, 12), 0.6f), E::Shout),
       face(lit(P(0, -10, 25, 40, -20, 40, 30, 30, -30, 30), 1.f), E::Shout)},
      false);

  // Strikes: chambered, then held at full reach on the last frame.
  add("jab",
      {P(10, 0, 20, 130, 35, 110, 22, 15, -20, 8), P(18, 0, 60, 60, 30, 110, 26, 16, -24, 6),
       P(22, 0, 90, 0, 25, 110, 28, 16, -26, 4)},
      false);
  // The hip angle climbs 60, 85, 95 while the knee opens 100, 50, 0, so the leg is straight only
  // on the last key.
  add("kick",
      {P(-5, 0, 40, 95, 20, 110, 60, 100, -12, 6), P(-15, 2, 40, 95, 10, 100, 85, 50, -10, 2),
       P(-22, 4, 45, 90, 0, 90, 95, 0, -8, 0)},
      false);
  // The last key is moved by dy -2 through shifted instead of air, so it leaves the grounded flag
  // as P made it.
  add("uppercut",
      {P(15, 4, 10, 120, 30, 100, 24, 40, -24, 30), P(0, -4, 100, 80, 30, 100, 20, 10, -20, 5),
       shifted(P(-10, -10, 165, 20, 30, 90, 10, 0, -15, 0), 0, -2)},
      false);
  // Every key takes air's default dy of -4; only the rotation and the limbs change from key to
  // key.
  add("flykick",
      {air(P(5, 0, 40, 95, 30, 100, 60, 90, 30, 100)),
       air(turned(P(0, 0, 60, 70, 30, 90, 80, 30, 40, 110), 15)),
       air(turned(P(-5, 0, 70, 60, 30, 90, 95, 0, 40, 120), 20))},
      false);
  add("elbow",
      {P(10, 0, 40, 140, 30, 110, 20, 14, -20, 8), P(20, 0, 85, 150, 25, 100, 26, 14, -24, 6)},
      false);
  add("knee", {P(5, 0, 60, 60, 50, 60, 40, 90, -10, 4), P(12, 4, 75, 40, 65, 40, 100, 140, -6, 0)},
      false);
  // The back leg does the striking here: it swings -30, 60, 110 while the front leg stays near the
  // vertical.
  add("spinkick",
      {P(10, 0, 40, 95, 20, 110, 20, 10, -30, 60), P(-10, 0, 30, 95, 60, 80, 10, 10, 60, 80),
       P(-25, 4, 20, 90, 70, 70, -5, 5, 110, 10)},
      false);
  // Both arms come down nearly together, 175 to 95 and 170 to 90, as the torso tips from -8 to 30.
  add("hammer",
      {P(-8, -6, 175, 15, 170, 20, 22, 20, -22, 10), P(15, 2, 130, 10, 125, 10, 24, 24, -24, 12),
       P(30, 6, 95, 5, 90, 8, 30, 30, -26, 14)},
      false);
  add("tpstrike",
      {air(turned(P(0, 0, 40, 100, 30, 100, 20, 30, -15, 40), 10)),
       air(turned(P(0, -20, 120, 10, 20, 60, 15, 20, -20, 30), 45)),
       air(turned(P(0, -25, 160, 0, 20, 40, 10, 15, -20, 25), 60))},
      false);
  add("tpvanish",
      {P(30, 10, 30, 60, 20, 70, 50, 90, -10, 70), P(35, 10, 35, 60, 25, 70, 55, 95, -8, 75)},
      false);
  // The arms take turns: keys 0 and 2 stretch the front one, keys 1 and 3 the back one. As a
  // cycle, the last key blends back into the first.
  add("volley",
      {lit(P(8, 0, 90, 0, 40, 100, 24, 16, -22, 8), 1.f),
       lit(P(8, 0, 45, 100, 88, 5, 24, 16, -22, 8), 1.f),
       lit(P(8, 0, 92, 0, 40, 100, 24, 16, -22, 8), 0.8f),
       lit(P(8, 0, 45, 100, 90, 0, 24, 16, -22, 8), 0.8f)},
      true);
  // With two frames each key is shown exactly; with four, the odd frames fall halfway between the
  // two arms.
  add("rush",
      {P(20, 0, 90, 0, 40, 110, 30, 20, -25, 10), P(20, 0, 45, 110, 88, 0, 30, 20, -25, 10)}, true);
  add("windup",
      {lit(P(-10, 0, -30, 100, 40, 90, 30, 40, -25, 20), 0.3f),
       lit(P(-15, -4, -50, 110, 50, 90, 34, 50, -28, 24), 1.f)},
      false);
  return t;
}

const std::vector<std::pair<std::string_view, PoseClip>>& table() {
  // Built on the first call and never modified later, so pointers to its clips stay valid until
  // the program ends.
  static const auto t = build_table();
  return t;
}

}  // namespace

// A linear search for an exact, case-sensitive match; if a name were entered twice, the earlier
// entry would win.
const PoseClip* find_pose(std::string_view name) {
  for (const auto& [n, clip] : table()) {
    if (n == name) return &clip;
  }
  return nullptr;
}

// Expects `frame` in 0..frames - 1. Beyond that range a one-shot clip would not simply hold its
// last key, since the first of the two keys is picked with a wrapping index.
Pose pose_at(const PoseClip& clip, int frame, int frames) {
  const int k = static_cast<int>(clip.keys.size());
  // Handled first because the one-shot formula below divides by frames - 1. A single frame of a
  // one-shot shows its last key, so a strike drawn with one frame appears at full reach, while a
  // cycle shows its first key.
  if (k == 1 || frames <= 1) return clip.keys[clip.cycle ? 0 : k - 1];
  float pos;
  if (clip.cycle) {
    // Divides by `frames`, leaving room for the way back to key 0: with 4 keys over 8 frames,
    // frame 7 lands at 3.5, halfway between key 3 and key 0.
    pos = static_cast<float>(frame) * k / frames;
  } else {
    // Divides by one less, so both ends are hit exactly: with 3 keys over 5 frames, frame 1 lands
    // at 0.5 and frame 4 at 2. The cast comes first to keep the fraction.
    pos = static_cast<float>(frame) * (k - 1) / (frames - 1);
  }
  int i = static_cast<int>(std::floor(pos));
  float t = pos - i;
  const Pose& a = clip.keys[i % k];
  // Past the last key a cycle wraps to key 0, while a one-shot stays on its last key instead of
  // reading beyond the vector.
  const Pose& b = clip.keys[clip.cycle ? (i + 1) % k : std::min(i + 1, k - 1)];
  return blend(a, b, t);
}

}  // namespace qv::art
