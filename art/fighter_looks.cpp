// Fighter pictures: posed figures, faces, the escape teleport and the remote placeholder.
#include <cmath>

#include "art/figure.h"
#include "art/figure_table.h"
#include "art/looks.h"
#include "art/pixel_font.h"
#include "art/poses.h"

namespace qv::art {

namespace {

// The look's first argument is the figure number, and a missing one is looked up as -1. The
// reference points into the table or at the shared fallback, so it must not outlive the table.
const Figure& figure_of(const Look& look, const FigureTable& figures) {
  const Figure* f = figures.find(look.int_arg(0, -1));
  return f ? *f : fallback_figure();
}

Vec2 feet_of(const SpriteInfo& s) {
  return {static_cast<float>(s.xorigin), static_cast<float>(s.yorigin)};
}

// Speed lines trailing behind a fast pose.
void speed_lines(Canvas& c, Vec2 feet, Rgba colour, int frame, int seed) {
  // The lines trail to the left because figures face right, and rise from 8 to at most 47 px above
  // the feet. Swapping the arguments of hash01 varies height, start and length separately, yet
  // repainting a frame gives the same lines.
  for (int i = 0; i < 5; ++i) {
    float y = feet.y - 8 - 9 * i - 3 * hash01(i, frame, seed);
    float x0 = feet.x - 14 - 10 * hash01(i, seed, frame), x1 = x0 - 10 - 8 * hash01(frame, i, seed);
    c.line({x0, y}, {x1, y}, 1.2f, with_alpha(colour, 0.55f));
  }
}

}  // namespace

Image paint_pose(const SpriteInfo& s, const Look& look, int frame, const FigureTable& figures) {
  const Figure& f = figure_of(look, figures);
  std::string_view name = look.arg(1, "stand");
  const PoseClip* clip = find_pose(name);
  // An unknown name is drawn standing. The stand clip has to exist in the pose table, since the
  // result is dereferenced without another test.
  if (!clip) clip = find_pose("stand");
  Pose pose = pose_at(*clip, frame, s.frames);
  FigureOptions opt;
  opt.alt = look.arg(2) == "alt";
  Canvas c(s.width, s.height, 2);
  Vec2 feet = feet_of(s);
  if (name == "tpvanish" || name == "tpstrike" || name == "rush" || name == "airmove") {
    speed_lines(c, feet, shade(f.energy, 0.4f), frame, f.number);
  }
  if (name == "tpvanish" || name == "rush") {
    // Afterimages: the figure a step behind, fading.
    FigureOptions ghost = opt;
    // The ghost is one flat colour at 35% opacity, set 7 px to the left. It has to be painted
    // before the figure, which then covers the overlap.
    ghost.silhouette = true;
    ghost.tint = with_alpha(f.energy, 0.35f);
    Pose back = pose_at(*clip, (frame + 1) % s.frames, s.frames);
    paint_figure(c, feet + Vec2{-7, 0}, f, back, ghost);
  }
  paint_figure(c, feet, f, pose, opt);
  return c.resolve();
}

Image paint_face(const SpriteInfo& s, const Look& look, int, const FigureTable& figures) {
  const Figure& f = figure_of(look, figures);
  Canvas c(s.width, s.height, 3);
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // A framed portrait: the fighter's energy colour behind the head and shoulders.
  c.rect(0, 0, w, h, rgb(0x18121e));
  c.vgradient(1.5f, 1.5f, w - 1.5f, h - 1.5f, shade(f.energy, -0.35f), shade(f.energy, -0.75f));
  // Head and shoulders are measured in units of a 17th of the width, so they grow with the
  // portrait.
  float sc = w / 17.f;
  Vec2 centre{w * 0.5f, h * 0.5f};
  // The centre lies below the picture, so only the top 3.5 units show as shoulders. The smaller
  // ellipse painted next leaves this dark one visible as a rim.
  c.ellipse({centre.x - sc, h + sc * 2.5f}, sc * 8.5f, sc * 6.f, 0, rgb(0x18121e));
  c.ellipse({centre.x - sc, h + sc * 2.5f}, sc * 7.7f, sc * 5.3f, 0, f.top, true);
  c.circle({centre.x - sc * 0.2f, h - sc * 2.2f}, sc * 2.4f, f.under);
  paint_head(c, {centre.x - sc * 0.6f, centre.y + sc * 0.2f}, sc, 0, f, Expression::Calm);
  Image img = c.resolve();
  return img;
}

Image paint_teleport(const SpriteInfo& s, const Look&, int) {
  Canvas c(s.width, s.height, 2);
  Vec2 feet = feet_of(s);
  Pose p = pose_at(*find_pose("stand"), 0, 1);
  FigureOptions o;
  o.silhouette = true;
  for (int i = 3; i >= 0; --i) {
    // Runs from the farthest copy to the nearest: i = 3 is white, 12 px back, at opacity 0.18, and
    // i = 0 is pale cyan, at the feet, at 0.54. Painting the strongest last keeps it on top.
    o.tint = with_alpha(mix(rgb(0x80f0ff), rgb(0xffffff), i / 3.f), 0.18f + 0.12f * (3 - i));
    paint_figure(c, feet + Vec2{-4.f * i, 0}, fallback_figure(), p, o);
  }
  for (int i = 0; i < 7; ++i) {
    float y = feet.y - 6 - 7 * i;
    c.line({feet.x - 20, y}, {feet.x + 16, y}, 0.8f, with_alpha(rgb(0xffffff), 0.5f));
  }
  return c.resolve();
}

Image paint_placeholder(const SpriteInfo& s, const Look&, int frame) {
  Canvas c(s.width, s.height, 2);
  Vec2 feet = feet_of(s);
  FigureOptions o;
  o.silhouette = true;
  // The pulse repeats every four frames: 0.45, 0.70, 0.45, 0.20. With the 0.2 added below, the
  // opacity goes 0.65, 0.90, 0.65, 0.40. The pose itself stays fixed.
  float pulse = 0.45f + 0.25f * std::sin(frame * 3.14159f / 2);
  o.tint = with_alpha(rgb(0x8090a0), pulse + 0.2f);
  paint_figure(c, feet, fallback_figure(), pose_at(*find_pose("stand"), 0, 1), o);
  pixel_text(c, feet.x - 5, feet.y - 40, "?", 2, rgb(0xffffff, 0.9f));
  return c.resolve();
}

}  // namespace qv::art
