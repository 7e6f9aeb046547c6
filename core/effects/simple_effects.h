// Effects with next to no behaviour of their own: the auras' fields and one-shot sparks.
#pragma once

#include "core/effects/effect_types.h"
#include "core/game_behaviour.h"
#include "core/object_numbers.h"
#include "engine/var_visitor.h"

namespace qv {

// One-shot effects vanish when their animation ends; `speed` < 0 keeps the picture's own.
class PlayOnce : public GameBehaviour {
 public:
  explicit PlayOnce(double speed = -1) : speed_(speed) {}
  void on_create() override {
    if (speed_ >= 0) self().image_speed = speed_;
  }
  void on_animation_end() override { world().destroy(self()); }

 private:
  double speed_;
};

// o_ef_punch1 / o_ef_punch2: a hit spark, turned at random, once through its animation.
class SpunPlayOnce : public PlayOnce {
 public:
  explicit SpunPlayOnce(double speed) : PlayOnce(speed) {}
  void on_create() override {
    PlayOnce::on_create();
    self().image_angle = world().cosmetic().range(0, 360);
  }
};

// o_ef_power_clash: a spark of a beam duel, turned, sized and faded at random.
class ClashSpark : public PlayOnce {
 public:
  ClashSpark() : PlayOnce(0.4) {}
  void on_create() override {
    PlayOnce::on_create();
    Random& c = world().cosmetic();
    Instance& me = self();
    me.image_angle = c.range(0, 360);
    me.image_xscale = me.image_yscale = c.range(0.8, 2.2);
    me.image_alpha = c.range(0.3, 1);
  }
};

// o_ef_bola_fade: the still picture of a blast that has died, fading over 10 frames.
class FadeCopy : public GameBehaviour {
 public:
  void on_create() override { self().image_speed = 0; }
  void on_step() override {
    self().image_alpha -= 0.1;
    if (self().image_alpha <= 0) world().destroy(self());
  }
};

// o_hud_whitescreen: a skill hit whitens the view, holds 20 frames and fades over 20.
class WhiteFlash : public GameBehaviour {
 public:
  double alpha = 2;  // above 1 draws opaque
  void on_step() override {
    alpha -= 0.05;
    if (alpha <= 0) world().destroy(self());
  }
  void on_draw() override {}
  void on_draw_end() override {
    Renderer* r = world().renderer();
    if (!r) return;
    const View& v = world().view();
    r->rectangle(v.x, v.y, v.x + v.w, v.y + v.h, kWhite, alpha);
  }
  void visit_vars(VarVisitor& v) override { v("alpha", alpha); }
};

// o_effect_skill_p: a cast's glow, drawn additively, once through its animation.
class AdditiveGlow : public PlayOnce {
 public:
  void on_draw() override {
    Renderer* r = world().renderer();
    if (!r) return;
    r->set_blend(BlendMode::Additive);
    world().draw_self(self());
    r->set_blend(BlendMode::Normal);
  }
};

// o_ef_firework: one burst, tinted and sized at random, gone when its animation ends.
class FireworkBurst : public PlayOnce {
 public:
  void on_create() override {
    PlayOnce::on_create();
    Random& c = world().cosmetic();
    Instance& me = self();
    const auto channel = [&c] { return static_cast<Colour>(c.integer(255)); };
    me.image_blend = channel() | channel() << 8 | channel() << 16;
    me.image_xscale = me.image_yscale = c.range(0.5, 1);
  }
};

// o_ef_firework_caster: a burst at a random point of the room every 2 to 20 frames, for as
// long as the room lasts.
class FireworkCaster : public GameBehaviour {
 public:
  void on_create() override { arm(); }
  void on_timer(int k) override {
    if (k != 0) return;
    arm();
    World& w = world();
    Random& c = w.cosmetic();
    const double x = c.range(0, w.room_width()), y = c.range(0, w.room_height());
    w.create(obj::o_ef_firework, x, y);
  }
  void on_draw() override {}

 private:
  void arm() { self().set_timer(0, static_cast<int>(world().cosmetic().integer_range(2, 20))); }
};

}  // namespace qv
