/*
 * Makes a short-lived particle: raise_dust places it beside a fighter and sets it moving,
 * on_create picks its look by room, and on_step fades it until it destroys itself.
 */
#include "core/effects/dust.h"

#include "core/effects/effect_types.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

constexpr double kFade = 0.08;  // opacity lost per frame: gone after 25 frames

SpriteId dust_picture(RoomId room) {
  if (room == room::rm_map_1) return spr::s_particle_purple_grass;
  if (room == room::rm_map_2) return spr::s_particle_smoke;
  return spr::s_particle_grass;
}

}  // namespace

void Dust::on_create() {
  Instance& me = self();
  Random& r = world().cosmetic();
  // From 2, twelve steps leave 1.04, so the thirteenth is the first to show through.
  me.image_alpha = 2;  // above 1 draws opaque, so it holds before it fades
  me.image_angle = r.range(0, 360);
  me.sprite_index = dust_picture(world().room());
  me.image_index = static_cast<double>(r.integer(2));
  me.image_speed = 0;
  me.gravity = 0.1;
}

void Dust::on_step() {
  Instance& me = self();
  me.image_alpha -= kFade;
  if (me.image_alpha <= 0) world().destroy(me);
}

void raise_dust(World& world, double x, double y, double side) {
  Random& r = world.cosmetic();
  const double dx = r.range(8, 32), dy = r.range(0, 5);
  Instance* d = world.create(obj::o_particle, x + side * dx, y + dy);
  if (!d) return;
  // Named values fix the order of the draws; as call arguments they could be evaluated in either
  // order.
  const double v = r.range(-2, -1), h = r.range(1, 3);
  d->set_motion(side * h, v);
}

}  // namespace qv
