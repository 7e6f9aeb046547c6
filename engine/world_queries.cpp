// Geometry queries of the world and the collision phase.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/behaviour.h"
#include "engine/world.h"

namespace qv {

const SpriteInfo* World::mask_sprite(const Instance& inst) const {
  SpriteId m = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
  return sprites_.find(m);
}

Shape World::shape_at(const Instance& inst, double x, double y) const {
  const SpriteInfo* s = mask_sprite(inst);
  if (!s) return Shape{};
  return place_mask(s->box_left - s->xorigin, s->box_top - s->yorigin, s->box_right - s->xorigin,
                    s->box_bottom - s->yorigin, x, y, inst.image_xscale, inst.image_yscale,
                    inst.image_angle);
}

bool World::place_free(const Instance& inst, double x, double y) {
  Shape me = shape_at(inst, x, y);
  if (me.empty()) return true;
  for (auto& other : instances_) {
    if (other.get() == &inst || !other->solid || !other->alive || !other->active) continue;
    if (overlaps(me, shape_of(*other))) return false;
  }
  return true;
}

Instance* World::instance_place(const Instance& inst, double x, double y, TypeId type) {
  Shape me = shape_at(inst, x, y);
  if (me.empty()) return nullptr;
  return oldest(type, [&](const Instance& other) {
    return &other != &inst && overlaps(me, shape_of(other));
  });
}

bool World::place_meeting(const Instance& inst, double x, double y, TypeId type) {
  return instance_place(inst, x, y, type) != nullptr;
}

double World::move_contact_solid(Instance& inst, double direction, double max_distance) {
  if (max_distance <= 0) max_distance = 1000;
  // No move inside the room is longer than its diagonal; it also bounds an endless distance.
  max_distance = std::min(max_distance, std::hypot(room_w_, room_h_));
  if (!place_free(inst, inst.x, inst.y)) return 0;
  double dx = lengthdir_x(1, direction), dy = lengthdir_y(1, direction);
  double moved = 0;
  while (moved + 1 <= max_distance) {
    double nx = inst.x + dx, ny = inst.y + dy;
    if (!place_free(inst, nx, ny)) break;
    inst.x = nx;
    inst.y = ny;
    moved += 1;
  }
  return moved;
}

Instance* World::instance_position(double x, double y, TypeId type) {
  return oldest(type, [&](const Instance& i) { return shape_of(i).contains(x, y); });
}

Instance* World::nearest(TypeId type, double x, double y, const Instance* exclude) {
  Instance* best = nullptr;
  double best_d = std::numeric_limits<double>::infinity();
  for (Instance* i : family_list(type)) {
    if (i == exclude || !live(*i)) continue;
    double d = point_distance(x, y, i->x, i->y);
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

double World::distance_between(const Instance& a, const Instance& b) const {
  Shape sa = shape_of(a), sb = shape_of(b);
  // Without a mask the origin stands in for the box.
  Box ba = sa.empty() ? Box{a.x, a.y, a.x, a.y} : sa.bounds;
  Box bb = sb.empty() ? Box{b.x, b.y, b.x, b.y} : sb.bounds;
  return box_distance(ba, bb);
}

double World::distance_to_object(const Instance& inst, TypeId type) {
  Instance* n = nearest(type, inst.x, inst.y, &inst);
  return n ? distance_between(inst, *n) : 1e6;
}

namespace {

// What an instance's mask depends on, to tell when a handler has changed it.
struct MaskPose {
  double x, y, xscale, yscale, angle;
  SpriteId sprite, mask;
  explicit MaskPose(const Instance& i)
      : x(i.x),
        y(i.y),
        xscale(i.image_xscale),
        yscale(i.image_yscale),
        angle(i.image_angle),
        sprite(i.sprite_index),
        mask(i.mask_index) {}
  bool same(const Instance& i) const {
    return x == i.x && y == i.y && xscale == i.image_xscale && yscale == i.image_yscale &&
           angle == i.image_angle && sprite == i.sprite_index && mask == i.mask_index;
  }
};

}  // namespace

// Collisions: each instance taking part whose type (or an ancestor) lists collision types
// meets every instance taking part of those types that its mask overlaps. Candidates come
// from a grid of the masks as they stood at the start of the phase. An instance whose mask a
// handler changed (one of the pair, or a third party) collides where it is now: its own turn
// uses its current mask, every pair is checked on current masks before its event, and once
// its turn or an event of its own has seen it moved, every later turn looks for it wherever
// it went.
void World::phase_collisions() {
  // A dense grid over the room (and a margin round it) in compressed rows: cell_start[c] ..
  // cell_start[c + 1] index into cell_items. Masks too large for it go unplaced.
  constexpr double kCell = 64;
  constexpr std::int64_t kMaxCellsPerShape = 256;
  const double margin = 4 * kCell;
  const double gx0 = -margin, gy0 = -margin;
  const auto cols = static_cast<std::int64_t>(std::ceil((room_w_ + 2 * margin) / kCell)) + 1;
  const auto rows = static_cast<std::int64_t>(std::ceil((room_h_ + 2 * margin) / kCell)) + 1;
  std::vector<Instance*> all;
  const std::size_t in_phase = begin_phase();
  all.reserve(in_phase);
  for (std::size_t k = 0; k < in_phase; ++k) {
    if (takes_part(*instances_[k])) all.push_back(instances_[k].get());
  }
  std::vector<std::uint32_t> unplaced;
  std::vector<MaskPose> poses;
  poses.reserve(all.size());
  std::vector<Shape> shapes(all.size());
  struct Span {
    std::int64_t x0 = 0, x1 = -1, y0 = 0, y1 = -1;
  };
  auto span_of = [&](const Box& b, Span& sp) {
    sp.x0 = static_cast<std::int64_t>(std::floor((b.left - gx0) / kCell));
    sp.x1 = static_cast<std::int64_t>(std::floor((b.right - gx0) / kCell));
    sp.y0 = static_cast<std::int64_t>(std::floor((b.top - gy0) / kCell));
    sp.y1 = static_cast<std::int64_t>(std::floor((b.bottom - gy0) / kCell));
    // Whatever lies beyond the grid is folded onto its border cells.
    sp.x0 = std::clamp<std::int64_t>(sp.x0, 0, cols - 1);
    sp.x1 = std::clamp<std::int64_t>(sp.x1, 0, cols - 1);
    sp.y0 = std::clamp<std::int64_t>(sp.y0, 0, rows - 1);
    sp.y1 = std::clamp<std::int64_t>(sp.y1, 0, rows - 1);
    return (sp.x1 - sp.x0 + 1) * (sp.y1 - sp.y0 + 1) <= kMaxCellsPerShape;
  };
  std::vector<Span> spans(all.size());
  std::vector<std::uint32_t> cell_start(static_cast<std::size_t>(cols * rows) + 1, 0);
  for (std::uint32_t n = 0; n < all.size(); ++n) {
    poses.emplace_back(*all[n]);
    shapes[n] = shape_of(*all[n]);
    if (shapes[n].empty() || !span_of(shapes[n].bounds, spans[n])) {
      spans[n] = Span{};
      unplaced.push_back(n);
      continue;
    }
    for (std::int64_t cy = spans[n].y0; cy <= spans[n].y1; ++cy)
      for (std::int64_t cx = spans[n].x0; cx <= spans[n].x1; ++cx)
        ++cell_start[static_cast<std::size_t>(cy * cols + cx) + 1];
  }
  for (std::size_t c = 1; c < cell_start.size(); ++c) cell_start[c] += cell_start[c - 1];
  std::vector<std::uint32_t> cell_items(cell_start.back());
  {
    std::vector<std::uint32_t> fill(cell_start.begin(), cell_start.end() - 1);
    for (std::uint32_t n = 0; n < all.size(); ++n) {
      for (std::int64_t cy = spans[n].y0; cy <= spans[n].y1; ++cy)
        for (std::int64_t cx = spans[n].x0; cx <= spans[n].x1; ++cx)
          cell_items[fill[static_cast<std::size_t>(cy * cols + cx)]++] = n;
    }
  }

  // Instances whose mask changed since the grid was made: every later turn looks at them.
  // Only a handler can change a mask, so each instance is looked at once per handler run.
  std::vector<std::uint32_t> candidates, moved;
  std::vector<bool> is_moved(all.size(), false);
  std::uint32_t handlers_run = 0;
  std::vector<std::uint32_t> looked_at(all.size(), 0);
  auto refresh = [&](std::uint32_t n, bool changed_here = false) {
    if (looked_at[n] == handlers_run && !changed_here) return;
    looked_at[n] = handlers_run;
    if (poses[n].same(*all[n])) return;
    poses[n] = MaskPose(*all[n]);
    shapes[n] = shape_of(*all[n]);
    if (!is_moved[n]) {
      is_moved[n] = true;
      moved.push_back(n);
    }
  };
  std::vector<std::uint64_t> seen(all.size(), 0);
  std::uint64_t stamp = 0;
  for (std::uint32_t a = 0; a < all.size(); ++a) {
    Instance& self = *all[a];
    if (!takes_part(self)) continue;
    refresh(a);
    const auto& wanted = types_.collision_types(self.type);
    if (wanted.empty()) continue;
    const Shape mine = shapes[a];
    if (mine.empty()) continue;
    ++stamp;
    candidates.clear();
    auto add = [&](std::uint32_t n) {
      if (n != a && seen[n] != stamp) {
        seen[n] = stamp;
        candidates.push_back(n);
      }
    };
    Span sp;
    if (!span_of(mine.bounds, sp)) {
      for (std::uint32_t n = 0; n < all.size(); ++n) add(n);
    } else {
      for (std::int64_t cy = sp.y0; cy <= sp.y1; ++cy) {
        for (std::int64_t cx = sp.x0; cx <= sp.x1; ++cx) {
          auto c = static_cast<std::size_t>(cy * cols + cx);
          for (std::uint32_t k = cell_start[c]; k < cell_start[c + 1]; ++k) add(cell_items[k]);
        }
      }
      for (std::uint32_t n : unplaced) add(n);
      for (std::uint32_t n : moved) add(n);
    }
    // Only those that touch as far as known; each pair is looked at again before its event,
    // since an earlier handler may have changed either.
    std::erase_if(candidates, [&](std::uint32_t n) { return !overlaps(mine, shapes[n]); });
    std::sort(candidates.begin(), candidates.end());  // creation order
    for (TypeId with : wanted) {
      for (std::uint32_t n : candidates) {
        if (!takes_part(self)) break;
        Instance& other = *all[n];
        if (!takes_part(other) || !types_.is_a(other.type, with)) continue;
        refresh(a);
        refresh(n);
        if (!overlaps(shapes[a], shapes[n])) continue;
        if (other.solid) {
          self.x = self.xprevious;
          self.y = self.yprevious;
          refresh(a, true);
        }
        self.behaviour_->on_collision(other, with);
        ++handlers_run;
      }
    }
  }
}

}  // namespace qv
