/*
 * Builds a fight when the controller is created and then runs it frame by frame. Creation takes
 * the offline or online path, places fighters at their spawn markers with movement held, and
 * starts the room's background, music and regeneration timer. Each step applies the shake, tests
 * for a knock-out, caps life and energy and then moves the camera. Life and energy live in the
 * globals, except that an online partner's come as percentages through the neighbour slot.
 */
#include "core/match/control.h"

#include <array>

#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_lookup.h"
#include "core/fighter/fighter_state.h"
#include "core/globals.h"
#include "core/hud/fight_hud.h"
#include "core/match/camera.h"
#include "core/match/map_room_table.h"
#include "core/match/match_types.h"
#include "core/match/mode.h"
#include "core/match/remote_fighter.h"
#include "core/match/shake.h"
#include "core/neighbours.h"
#include "core/room_numbers.h"
#include "engine/var_visitor.h"

namespace qv {
namespace {

// Falls back to 0, 0 when the room has no such marker.
Instance* create_at_marker(World& w, TypeId type, TypeId marker) {
  Instance* m = w.first(marker);
  return w.create(type, m ? m->x : 0, m ? m->y : 0);
}

void freeze(World& w, Instance* fighter, double facing) {
  if (!fighter) return;
  fighter->image_xscale = facing;
  if (auto* f = w.behaviour_of<FighterState>(fighter)) f->move = 0;
}

}  // namespace

// Replaces the current strength instead of adding to it, so a weak request cuts a stronger shake
// short.
void set_control_shake(World& w, double strength) {
  if (auto* c = w.first_behaviour<Control>(obj::o_control)) c->shake = strength;
}

void set_fighters_move(World& w, double move) {
  for (TypeId parent : {obj::o_parent_p1, obj::o_parent_pc}) {
    w.with(parent, [&](Instance& i) {
      if (auto* f = w.behaviour_of<FighterState>(&i)) f->move = move;
    });
  }
}

void Control::on_create() {
  if (is_online_match(game()))
    set_up_online();
  else
    set_up_offline();
}

void Control::set_up_offline() {
  World& w = world();
  Globals& gl = g();
  shake = 0;
  gl.p1hp = gl.p1maxhp;
  gl.pchp = gl.pcmaxhp;
  gl.p1ki = 0;
  gl.pcki = 0;
  Instance* p1 = create_at_marker(w, static_cast<TypeId>(gl.p1obj), obj::o_p1_spawn);
  // The player keeps the facing it was created with; the 1 only fills the argument when there is
  // no instance, which freeze ignores.
  freeze(w, p1, p1 ? p1->image_xscale : 1);
  Instance* pc = create_at_marker(w, static_cast<TypeId>(gl.pcobj), obj::o_pc_spawn);
  freeze(w, pc, -1);
  start_background_and_music();
}

void Control::set_up_online() {
  World& w = world();
  Globals& gl = g();
  shake = 0;
  gl.p1hp = gl.p1maxhp;
  gl.p1ki = 0;
  MatchPartner& partner = *neighbours().partner.get();  // an online match has one
  // Puts the partner's life at 1 percent until its first state comes; a leftover 0 from an earlier
  // fight would count as a win in knock_out_online.
  partner.fight_started();
  const bool right = partner.spawn_side() == 2;
  Instance* p1 =
      create_at_marker(w, static_cast<TypeId>(gl.p1obj), right ? obj::o_pc_spawn : obj::o_p1_spawn);
  freeze(w, p1, right ? -1 : 1);
  w.create(obj::o_button_waiting_back, 0, 0);
  start_background_and_music();
}

void Control::start_background_and_music() {
  World& w = world();
  // Must come before play, or it would silence the new music too.
  w.audio().stop_all();
  if (const MapRoomRow* m = map_room_row(w.room())) {
    w.create(m->background, 0, 0);
    SoundHandle h = w.audio().play(m->music, 1000, true);
    w.audio().set_gain(h, g().musica, 0);
  }
  w.create(obj::o_sombras, 0, 0);
  self().set_timer(0, 15);
}

void Control::on_timer(int k) {
  if (k != 0) return;
  // Rearms itself: the first call comes 15 frames after set-up, later ones every 60.
  self().set_timer(0, 60);
  Globals& gl = g();
  const FighterLookup& lookup = fighters();
  // The gain may overshoot, 495 of 500 becoming 505, until limit_values cuts it back to 500.
  if (gl.p1hp < gl.p1maxhp && lookup.regenerates(static_cast<TypeId>(gl.p1obj))) gl.p1hp += 10;
  // Tests the slot, not is_online_match, so during a boss event the computer's fighter gains
  // nothing while a client is connected.
  if (!neighbours().partner && gl.pchp < gl.pcmaxhp &&
      lookup.regenerates(static_cast<TypeId>(gl.pcobj)))
    gl.pchp += 15;
}

void Control::on_room_start() {
  World& w = world();
  if (!w.exists(obj::o_android_control)) return;
  if (is_online_match(game())) {
    w.create(obj::o_arena_limits, 0, 0);
    create_at_marker(w, obj::o_online_player2, obj::o_pc_spawn);
  } else {
    w.create(obj::o_hud_txt_start, 0, 0);
    w.create(obj::o_boton_pausa, 0, 0);
  }
}

void Control::on_step() {
  const bool online = is_online_match(game());
  apply_shake();
  if (online)
    knock_out_online();
  else
    knock_out_offline();
  limit_values(online);
  move_camera(online);
}

void Control::apply_shake() {
  View& view = world().view();
  if (shake > 0) {
    // A strength of 3 tilts the view by 3, 2 and 1 degrees on successive frames, each to a random
    // side, before it levels.
    view.angle = world().random().unit() < 0.5 ? shake : -shake;
    shake -= 1;
  } else {
    view.angle = 0;
  }
}

void Control::limit_values(bool online) {
  Globals& gl = g();
  if (gl.p1hp > gl.p1maxhp) gl.p1hp = gl.p1maxhp;
  if (gl.p1ki > gl.p1maxki) gl.p1ki = gl.p1maxki;
  if (online) return;
  if (gl.pchp > gl.pcmaxhp) gl.pchp = gl.pcmaxhp;
  if (gl.pcki > gl.pcmaxki) gl.pcki = gl.pcmaxki;
}

void Control::move_camera(bool online) {
  World& w = world();
  View& view = w.view();
  Instance* p = w.first(obj::o_parent_p1);
  Instance* c = w.first(obj::o_parent_pc);
  CameraInput in;
  in.both_fighters = p && c;
  if (in.both_fighters) {
    in.px = p->x;
    in.py = p->y;
    in.cx = c->x;
    in.cy = c->y;
  }
  in.view_x = view.x;
  in.view_y = view.y;
  in.view_w = view.w;
  in.view_h = view.h;
  in.room_w = w.room_width();
  in.room_h = w.room_height();
  in.round_down = !online;
  CameraPos pos = fight_camera(in);
  view.x = pos.x;
  view.y = pos.y;
}

void Control::on_draw() {
  World& w = world();
  Renderer* r = w.renderer();
  if (!r) return;
  if (!is_online_match(game())) {
    draw_fight_hud(*r, w.view(), g(), nullptr);
    return;
  }
  OnlineHud online;
  if (MatchPartner* partner = neighbours().partner.get()) {
    online.partner_life_percent = partner->life_percent();
    online.partner_energy_percent = partner->energy_percent();
  }
  online.player_name = g().name;
  // The HUD borrows the name's address, so it must be drawn while the remote fighter still exists.
  if (auto* remote = w.first_behaviour<RemoteFighterFields>(obj::o_parent_pc))
    online.partner_name = &remote->name;
  draw_fight_hud(*r, w.view(), g(), &online);
}

void Control::visit_vars(VarVisitor& v) {
  v("shake", shake);
}

}  // namespace qv
