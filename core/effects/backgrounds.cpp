#include "core/effects/backgrounds.h"

#include <cmath>

#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "engine/sprite_table.h"
#include "engine/var_visitor.h"
#include "qv_sprite_ids.h"

namespace qv {

double parallax_layer_x(double vx, double room_w, double layer_w, double view_w) {
  return room_w > 0 ? vx - vx / room_w * (layer_w - view_w) : vx;
}

namespace {

constexpr SpriteId kVista = spr::s_bk_2a;       // rm_map_2's first background layer
constexpr SpriteId kClouds = spr::s_bk_clouds;  // the drifting sky of rm_map_3 and rm_map_4

double sprite_w(const SpriteTable& sprites, SpriteId s) {
  const SpriteInfo* info = sprites.find(s);
  return info ? info->width : 0;
}
double sprite_h(const SpriteTable& sprites, SpriteId s) {
  const SpriteInfo* info = sprites.find(s);
  return info ? info->height : 0;
}

// Draws two parallax layers, then the object's own picture over the whole room.
class LayeredBackground : public GameBehaviour {
 public:
  LayeredBackground(SpriteId far, SpriteId near) : far_(far), near_(near) {}
  void on_draw() override {
    Renderer* r = world().renderer();
    if (!r) return;
    const View& v = world().view();
    for (SpriteId layer : {far_, near_}) {
      double x = parallax_layer_x(v.x, world().room_width(), sprite_w(sprites(), layer), v.w);
      r->sprite(layer, 0, x, 0);
    }
    r->sprite(self().sprite_index, 0, 0, 0);
  }

 private:
  SpriteId far_, near_;
};

// rm_map_2: the room's first background layer follows the view on both axes.
class VistaBackground : public GameBehaviour {
 public:
  void on_step() override {
    const View& v = world().view();
    xx_ = v.x / world().room_width() * (sprite_w(sprites(), kVista) - v.w);
    yy_ = v.y / world().room_height() * (sprite_h(sprites(), kVista) - v.h);
    world().background().x = xx_;
    world().background().y = yy_;
  }
  void on_draw() override {
    if (Renderer* r = world().renderer()) r->sprite(self().sprite_index, 0, 0, 0);
  }
  void visit_vars(VarVisitor& v) override {
    v("xx", xx_);
    v("yy", yy_);
  }

 private:
  double xx_ = 0, yy_ = 0;
};

// rm_map_3 and rm_map_4: the sky drifts 1 px per frame on top of its parallax shift.
class DriftingBackground : public GameBehaviour {
 public:
  DriftingBackground(SpriteId far, SpriteId near) : layers_(far, near) {}
  void on_step() override {
    const View& v = world().view();
    xx_ = v.x / world().room_width() * (sprite_w(sprites(), kClouds) - v.w);
    // The drift wraps by the layer's width, which repeats, so the sky never runs out.
    const double w = sprite_w(sprites(), kClouds);
    xx2_ = w > 0 ? std::fmod(xx2_ + 1, w) : xx2_ + 1;
    world().background().x = xx_ + xx2_;
  }
  void on_draw() override {
    if (layers_.first == kNone) {
      world().draw_self(self());  // o_bk_3 has no drawing of its own
      return;
    }
    Renderer* r = world().renderer();
    if (!r) return;
    const View& v = world().view();
    for (SpriteId layer : {layers_.first, layers_.second}) {
      r->sprite(layer, 0,
                parallax_layer_x(v.x, world().room_width(), sprite_w(sprites(), layer), v.w), 0);
    }
    r->sprite(self().sprite_index, 0, 0, 0);
  }
  void visit_vars(VarVisitor& v) override {
    v("xx", xx_);
    v("xx2", xx2_);
  }

 private:
  std::pair<SpriteId, SpriteId> layers_;
  double xx_ = 0, xx2_ = 0;
};

}  // namespace

void bind_backgrounds(TypeTables& tables, const SpriteTable& s) {
  tables.bind(obj::o_bk_1, [&s] {
    return std::make_unique<LayeredBackground>(s.number_of("s_bk_1b"), s.number_of("s_bk_1c"));
  });
  tables.bind(obj::o_bk_2, make_behaviour<VistaBackground>());
  tables.bind(obj::o_bk_3, make_behaviour<DriftingBackground>(kNone, kNone));
  tables.bind(obj::o_bk_4, [&s] {
    return std::make_unique<DriftingBackground>(s.number_of("s_bk_4b"), s.number_of("s_bk_4c"));
  });
}

}  // namespace qv
