#include "core/effects/shadows.h"

#include <cmath>
#include <vector>

#include "core/effects/effect_types.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/side.h"
#include "core/match/match_types.h"

namespace qv {
namespace {

using namespace obj;

constexpr double kProbeStep = 50;     // px between probes
constexpr double kFlatten = -0.6;     // upside down, flattened to 60 %
constexpr double kShadowAlpha = 0.6;  // right on the floor; gone 120 px above it
constexpr double kLightAlpha = 0.3;   // gone 60 px above the floor
constexpr double kFadePerPx = 1.0 / 200;

// Draws `c` mirrored onto the floor below it, with `alpha` of its height; `black`: a silhouette.
void cast(World& w, const Caster& c, double (*alpha)(double), bool black) {
  Renderer* r = w.renderer();
  if (!r || !w.sprites().find(c.sprite)) return;
  const Instance* floor = floor_below(w, c.x, c.y);
  if (!floor) return;
  const double d = floor->y - c.y + 1;
  if (d < 0) return;
  const double a = alpha(d);
  if (a <= 0) return;
  r->sprite(c.sprite, c.frame, c.x, floor->y, c.xscale, kFlatten, 0, black ? kBlack : kWhite, a);
}

Caster caster_of(const Instance& i) {
  return {i.sprite_index, std::floor(i.image_index), i.x, i.y, i.image_xscale};
}

}  // namespace

const Instance* floor_below(World& world, double x, double y) {
  // One query for the solids of the probes' column, oldest first; the probes look only there.
  struct Solid {
    const Instance* inst;
    Shape shape;
  };
  std::vector<Solid> column;
  for (const Instance* s : world.all_of(o_parent_solid)) {
    Shape shape = world.shape_of(*s);
    if (shape.bounds.contains(x, shape.bounds.top)) column.push_back({s, std::move(shape)});
  }
  if (column.empty()) return nullptr;
  for (double probe = y; probe < world.room_height();) {
    probe += kProbeStep;
    for (const Solid& s : column) {
      if (s.shape.contains(x, probe)) return s.inst;
    }
  }
  return nullptr;
}

double shadow_alpha(double height) {
  return kShadowAlpha - height * kFadePerPx;
}
double light_alpha(double height) {
  return kLightAlpha - height * kFadePerPx;
}

void scr_draw_sombra(World& world, const Caster& c) {
  cast(world, c, shadow_alpha, true);
}
void scr_draw_luz(World& world, const Caster& c) {
  cast(world, c, light_alpha, false);
}

void Shadows::on_draw() {
  World& w = world();
  for (Side side : {Side::Player, Side::Computer})
    w.with(side_rules(side).parent, [&](Instance& f) { scr_draw_sombra(w, caster_of(f)); });
  const auto light = [&](TypeId t) {
    w.with(t, [&](Instance& i) { scr_draw_luz(w, caster_of(i)); });
  };
  light(o_p1_aura);
  light(o_pc_aura);
  // A lightning overlay is drawn on its side's fighter, so its light comes from there.
  for (Side side : {Side::Player, Side::Computer}) {
    w.with(side_rules(side).lightning, [&](Instance& i) {
      const Instance* f = w.first(side_rules(side).parent);
      if (!f) return;
      Caster c = caster_of(i);
      c.x = f->x;
      c.y = f->y;
      scr_draw_luz(w, c);
    });
  }
  for (TypeId t : {o_p1_bola, o_pc_bola, o_ef_punch1, o_ef_punch2, o_ef_explosion_1}) light(t);
}

}  // namespace qv
