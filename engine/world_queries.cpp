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
  for (auto& other : instances_) {
    if (other.get() == &inst || !matches(*other, type)) continue;
    if (overlaps(me, shape_of(*other))) return other.get();
  }
  return nullptr;
}

bool World::place_meeting(const Instance& inst, double x, double y, TypeId type) {
  return instance_place(inst, x, y, type) != nullptr;
}

double World::move_contact_solid(Instance& inst, double direction, double max_distance) {
  if (max_distance <= 0) max_distance = 1000;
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
  for (auto& i : instances_) {
    if (matches(*i, type) && shape_of(*i).contains(x, y)) return i.get();
  }
  return nullptr;
}

Instance* World::nearest(TypeId type, double x, double y, const Instance* exclude) {
  Instance* best = nullptr;
  double best_d = std::numeric_limits<double>::infinity();
  for (auto& i : instances_) {
    if (i.get() == exclude || !matches(*i, type)) continue;
    double d = point_distance(x, y, i->x, i->y);
    if (d < best_d) {
      best_d = d;
      best = i.get();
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

// Collisions: each live instance whose type (or an ancestor) lists collision types meets
// every live instance of those types that its mask overlaps. Candidates come from a grid of
// the masks as they stood at the start of the phase; instances moved by a handler during
// the phase are checked directly, so no contact is missed.
void World::phase_collisions() {
  constexpr double kCell = 64;
  constexpr std::int64_t kMaxCells = 4096;
  struct Cell {
    std::int64_t key;
    std::uint32_t index;
    bool operator<(const Cell& o) const { return key < o.key || (key == o.key && index < o.index); }
  };
  std::vector<Instance*> all = snapshot();
  std::vector<Cell> cells;
  std::vector<std::uint32_t> unplaced;  // no mask, or too large for the grid
  std::vector<double> start_x(all.size()), start_y(all.size());
  auto cell_range = [&](const Box& b, std::int64_t& x0, std::int64_t& x1, std::int64_t& y0,
                        std::int64_t& y1) {
    x0 = static_cast<std::int64_t>(std::floor(b.left / kCell));
    x1 = static_cast<std::int64_t>(std::floor(b.right / kCell));
    y0 = static_cast<std::int64_t>(std::floor(b.top / kCell));
    y1 = static_cast<std::int64_t>(std::floor(b.bottom / kCell));
    return (x1 - x0 + 1) * (y1 - y0 + 1);
  };
  auto key = [](std::int64_t cx, std::int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); };
  for (std::uint32_t n = 0; n < all.size(); ++n) {
    start_x[n] = all[n]->x;
    start_y[n] = all[n]->y;
    Shape s = shape_of(*all[n]);
    std::int64_t x0, x1, y0, y1;
    if (s.empty() || cell_range(s.bounds, x0, x1, y0, y1) > kMaxCells) {
      unplaced.push_back(n);
      continue;
    }
    for (std::int64_t cx = x0; cx <= x1; ++cx)
      for (std::int64_t cy = y0; cy <= y1; ++cy) cells.push_back({key(cx, cy), n});
  }
  std::sort(cells.begin(), cells.end());

  std::vector<std::uint32_t> candidates;
  std::vector<std::uint64_t> seen(all.size(), 0);
  std::uint64_t stamp = 0;
  for (std::uint32_t a = 0; a < all.size(); ++a) {
    Instance& self = *all[a];
    if (!self.alive || !self.active) continue;
    const auto& wanted = types_.collision_types(self.type);
    if (wanted.empty()) continue;
    Shape mine = shape_of(self);
    if (mine.empty()) continue;
    ++stamp;
    candidates.clear();
    auto add = [&](std::uint32_t n) {
      if (n != a && seen[n] != stamp) {
        seen[n] = stamp;
        candidates.push_back(n);
      }
    };
    std::int64_t x0, x1, y0, y1;
    if (cell_range(mine.bounds, x0, x1, y0, y1) > kMaxCells) {
      for (std::uint32_t n = 0; n < all.size(); ++n) add(n);
    } else {
      for (std::int64_t cx = x0; cx <= x1; ++cx) {
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
          auto it = std::lower_bound(cells.begin(), cells.end(), Cell{key(cx, cy), 0});
          for (; it != cells.end() && it->key == key(cx, cy); ++it) add(it->index);
        }
      }
      for (std::uint32_t n : unplaced) add(n);
      for (std::uint32_t n = 0; n < all.size(); ++n) {
        if (all[n]->x != start_x[n] || all[n]->y != start_y[n]) add(n);
      }
    }
    std::sort(candidates.begin(), candidates.end());  // creation order
    for (TypeId with : wanted) {
      for (std::uint32_t n : candidates) {
        if (!self.alive || !self.active) break;
        Instance& other = *all[n];
        if (!other.alive || !other.active || !types_.is_a(other.type, with)) continue;
        if (!overlaps(shape_of(self), shape_of(other))) continue;
        if (other.solid) {
          self.x = self.xprevious;
          self.y = self.yprevious;
        }
        self.behaviour_->on_collision(other, with);
      }
    }
  }
}

}  // namespace qv
