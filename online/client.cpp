// o_client's life and sending: attach and detach, timers, the player's state, the fight's start.
#include "online/client.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/effects/aura.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_state.h"
#include "core/game.h"
#include "core/match/match_types.h"
#include "engine/var_visitor.h"
#include "online/lobby.h"
#include "online/online_numbers.h"
#include "qv_sprite_ids.h"

namespace qv {

// Rounds to the nearest whole frame count: 60 fps gives 2, 45 gives round(1.5) = 2, and 10 gives
// 0, which is raised to 1. The finite test covers NaN, which passes n < 1 as false, and infinity;
// neither may reach the cast to int.
int state_interval_frames(double fps) {
  const double n = std::round(fps / 30);
  return n < 1 || !std::isfinite(n) ? 1 : static_cast<int>(n);
}

// Written as !(maximum > 0) so that a NaN maximum also gives 0, along with zero and negative ones.
// Rounding down keeps 100 for a full bar: 999 of 1000 is 99. A value above the maximum stops at
// 100.
int whole_percent(double value, double maximum) {
  if (!(maximum > 0)) return 0;
  const double p = std::floor(value / maximum * 100);
  return p < 0 ? 0 : static_cast<int>(std::min(p, 100.0));
}

// The first state goes out after 4 frames; from then on each timer sets its own next run in
// on_timer. Attaching here is undone by end().
void OnlineClient::on_create() {
  sendbuff_.reserve(128);
  Instance& s = self();
  s.set_timer(0, 60);
  s.set_timer(1, 4);
  s.set_timer(2, 60);
  neighbours().partner.attach(*this);
  neighbours().server.attach(*this);
  world().set_async_owner(AsyncKind::Network, this);
}

// Reached from leave_for_menu, from an early disconnect, and again from on_destroy and
// on_game_end. The flag makes the later calls do nothing, so they cannot close a socket that a
// newer connection has since put in clientsocket.
void OnlineClient::end() {
  if (ended_) return;
  ended_ = true;
  neighbours().partner.detach(*this);
  neighbours().server.detach(*this);
  world().set_async_owner(AsyncKind::Network, nullptr);
  game().tcp.close(static_cast<SocketId>(g().clientsocket));
  g().clientsocket = 0;
}

void OnlineClient::send_to_server(std::span<const std::uint8_t> message) {
  const auto socket = static_cast<SocketId>(g().clientsocket);
  // A connection that died in this very poll has its Disconnect waiting: that takes us out.
  if (ended_ || !game().tcp.is_open(socket)) return;
  game().tcp.send(socket, message);
}

void OnlineClient::send_fight_over() {
  send<proto::MsgId::FightOver>();
}

// Uses frames counted between two clock readings: 45 frames in 1.5 seconds give 30. The first call
// only sets the starting point, so the result stays at the initial 60 until a second has passed. A
// frame count that has not moved forward leaves the last result in place.
double OnlineClient::measured_fps() {
  // Frames per wall-clock second over about a second; a paced game never runs above its 60.
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const std::int64_t frame = world().frame();
  if (fps_frame_ < 0) {
    fps_frame_ = frame;
    fps_clock_ = now;
  } else if (now - fps_clock_ >= 1 && frame > fps_frame_) {
    fps_ = std::min(60.0, static_cast<double>(frame - fps_frame_) / (now - fps_clock_));
    fps_frame_ = frame;
    fps_clock_ = now;
  }
  return fps_;
}

void OnlineClient::on_timer(int k) {
  World& w = world();
  if (k == 0) {
    // Asks for the lobby every 30 frames until an arena object exists, then every 180. The timer
    // is set again outside the lobby too, so the requests resume when the player returns there.
    self().set_timer(0, 30);
    if (in_lobby(w)) {
      if (w.exists(obj::o_client_arena)) self().set_timer(0, 180);
      send<proto::MsgId::LobbyRequest>();
    }
  } else if (k == 1) {
    // Set before the early return: a boss event or a silent server only skips this report, and the
    // reports go on by themselves afterwards.
    self().set_timer(1, state_interval_frames(measured_fps()));
    if (w.exists(obj::o_event) || !reports_open()) return;
    send_state();
  } else if (k == 2) {
    self().set_timer(2, 60);
    // Only a Ping message sets this back to 0. The fourth tick without one makes it 4, and
    // reports_open() turns false.
    lastping += 1;
  }
}

// Builds one report from the first local fighter, its aura and the global life and energy. If the
// fighter's state or the aura is absent, nothing is sent for this interval.
void OnlineClient::send_state() {
  World& w = world();
  Instance* p1 = w.first(obj::o_parent_p1);
  Instance* aura = w.first(obj::o_parent_p1_aura);
  auto* f = w.behaviour_of<FighterState>(p1);
  if (!f || !aura) return;
  const Globals& gl = g();
  // Rounds and then limits to the range of the field it is cast to, since a cast from an
  // out-of-range double is undefined: a dmg of 300 is sent as 255, a vspdother of -200 as -128.
  auto byte = [](double v, double lo, double hi) { return std::clamp(std::round(v), lo, hi); };
  proto::FighterState m;
  m.xscale = p1->image_xscale < 0 ? -1 : 1;
  m.hp = static_cast<std::uint8_t>(whole_percent(gl.p1hp, gl.p1maxhp));
  m.ki = static_cast<std::uint8_t>(whole_percent(gl.p1ki, gl.p1maxki));
  m.hurtother = f->hurtother != 0;
  m.dmg = static_cast<std::uint8_t>(byte(f->dmg, 0, 255));
  m.hspdother = static_cast<std::uint8_t>(byte(f->hspdother, 0, 255));
  m.vspdother = static_cast<std::int8_t>(byte(f->vspdother, -128, 127));
  m.cooldownother = static_cast<std::uint8_t>(byte(f->cooldownother, 0, 255));
  m.xx = static_cast<std::uint16_t>(byte(p1->x, 0, 65535));
  m.yy = static_cast<std::uint16_t>(byte(p1->y, 0, 65535));
  m.spr = static_cast<std::uint16_t>(byte(p1->sprite_index, 0, 65535));
  // A new aura takes its picture in its first end step, after this timer: until then it is
  // the idle picture it is about to show.
  double aura_sprite = aura->sprite_index;
  // The lookup matters because partner_state drops a whole report when its aura sprite is unknown,
  // not just the aura.
  if (!sprites().find(aura->sprite_index)) {
    if (const auto* a = w.behaviour_of<Aura>(aura)) aura_sprite = a->spraura;
  }
  m.spraura = static_cast<std::uint16_t>(byte(aura_sprite, 0, 65535));
  m.name = gl.name;
  send<proto::MsgId::FighterStateMsg>(m);
}

void OnlineClient::on_step() {
  World& w = world();
  if (!in_lobby(w)) spawnarenay = 110;
  if (w.exists(obj::o_event)) return;
  Instance* pc = w.first(obj::o_parent_pc);
  if (pc && w.exists(obj::o_parent_p1)) {
    // While the partner's object still shows s_online_player, the local fighters are held by
    // clearing move on every step. Once the picture changes, the start text is created a single
    // time, guarded by started.
    if (pc->sprite_index == spr::s_online_player) {
      for (Instance* p : w.all_of(obj::o_parent_p1)) {
        if (auto* f = w.behaviour_of<FighterState>(p)) f->move = 0;
      }
    } else if (started == 0) {
      started = 1;
      w.create(obj::o_hud_txt_start, 0, 0);
    }
  }
  // Makes the next fight show its start text again.
  if (in_lobby(w)) started = 0;
}

void OnlineClient::visit_vars(VarVisitor& v) {
  v("playersonline", playersonline);
  v("started", started);
  v("spawnpos", spawnpos);
  v("p2hp", p2hp);
  v("p2ki", p2ki);
  v("ping", ping);
  v("clickarena", clickarena);
  v("lastping", lastping);
  v("spawnarenay", spawnarenay);
  v("arenaspawn_ytop", arenaspawn_ytop);
  v("arenaspawn_ybottom", arenaspawn_ybottom);
  v("arena_mapnumber", arena_mapnumber);
}

}  // namespace qv
