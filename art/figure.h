// Articulated figures: a skeleton posed by joint angles, dressed in a figure's colours.
#pragma once

#include "art/canvas.h"
#include "art/figure_table.h"

namespace qv::art {

enum class Expression { Calm, Shout, Pain, Out };

// Angles in degrees. A limb at 0 hangs straight down; positive turns it towards the facing
// (the figure faces right). Elbows bend the forearm further forward, knees bend the shin back.
struct Pose {
  float torso = 0;  // lean of the torso, positive forward
  float head = 0;   // tilt of the head, positive looks down
  float arm_front = 0, elbow_front = 0, arm_back = 0, elbow_back = 0;
  float leg_front = 0, knee_front = 0, leg_back = 0, knee_back = 0;
  float dx = 0, dy = 0;  // shift of the hip, px (y down)
  float rot = 0;         // turn of the whole body about the hip, positive forward
  bool grounded = true;  // lowest point rests on the origin's line
  float glow = 0;        // energy in the hands, 0..1
  Expression face = Expression::Calm;
};

// Linear blend of two poses (flags from `a`).
Pose blend(const Pose& a, const Pose& b, float t);

struct FigureOptions {
  bool alt = false;         // the asymmetric extra on the other side (left-facing sets)
  float alpha = 1;          // whole-figure opacity
  bool silhouette = false;  // one flat colour (afterimages), given by `tint`
  Rgba tint;
};

// Paints the figure with its feet's centre at `feet` (sprite px), facing right.
void paint_figure(Canvas& canvas, Vec2 feet, const Figure& figure, const Pose& pose,
                  const FigureOptions& options = {});

// A head (and the hair) centred at `centre`, `scale` times the size in a fighter picture.
void paint_head(Canvas& canvas, Vec2 centre, float scale, float tilt, const Figure& figure,
                Expression face, const FigureOptions& options = {});

}  // namespace qv::art
