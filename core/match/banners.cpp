// The start and end banners and the ring-out watcher of an online match.
#include <cmath>
#include <cstdio>

#include "core/fighter/fight_types.h"
#include "core/globals.h"
#include "core/match/control.h"
#include "core/match/match_types.h"
#include "core/neighbours.h"
#include "core/room_numbers.h"
#include "engine/renderer.h"
#include "engine/var_visitor.h"

namespace qv {
namespace {

void draw_over_view(World& w, const Instance& self) {
  Renderer* r = w.renderer();
  if (!r || !self.visible) return;
  const View& v = w.view();
  r->sprite_stretched(self.sprite_index, self.image_index, v.x, v.y, v.w, v.h);
}

// A tournament's bracket room by its number of entrants.
RoomId bracket_room(int players) {
  // Any count other than 16 or 8 falls through to the bracket of 4.
  return players == 16  ? room::rm_tournament_16
         : players == 8 ? room::rm_tournament_8
                        : room::rm_tournament_4;
}

}  // namespace

// Runs on a chain of three timers: hidden for 50 frames, first picture for 120, second for 65,
// then gone. Animation is off because the timers choose the picture. Fighters are held for the
// first 170 frames and released as the second picture appears.
void StartBanner::on_create() {
  self().visible = false;
  self().image_speed = 0;
  playersmove = 0;
  self().set_timer(0, 50);
}

void StartBanner::on_timer(int k) {
  Instance& me = self();
  if (k == 0) {
    me.visible = true;
    me.image_index = 0;
    me.set_timer(1, 120);
  } else if (k == 1) {
    me.image_index = 1;
    playersmove = 1;
    me.set_timer(2, 65);
  } else if (k == 2) {
    world().destroy(me);
  }
}

void StartBanner::on_step() {
  set_fighters_move(world(), playersmove == 0 ? 0 : 1);
}
void StartBanner::on_draw() {
  draw_over_view(world(), self());
}
void StartBanner::visit_vars(VarVisitor& v) {
  v("playersmove", playersmove);
}

// No timer is armed here: the creator picks the way out by setting timer 0 for the match's next
// room or timer 1 for rm_showad.
void EndBanner::on_create() {
  self().image_speed = 0;
  playersmove = 0;
}

void EndBanner::on_timer(int k) {
  World& w = world();
  if (k == 1) {
    w.goto_room(room::rm_showad);
    return;
  }
  if (k != 0) return;
  Neighbours& n = neighbours();
  // The tournament is asked first, so it decides the room even if a partner exists too.
  if (Tournament* t = n.tournament.get()) {
    t->fight_won();
    w.goto_room(bracket_room(t->entrants()));
  } else if (MatchPartner* partner = n.partner.get()) {
    // A boss event returns to the client room as well, but without telling a partner.
    if (!w.exists(obj::o_event)) partner->send_fight_over();
    w.goto_room(room::rm_client);
  } else {
    w.goto_room(room::rm_menu);
  }
}

void EndBanner::on_step() {
  set_fighters_move(world(), 0);
}
void EndBanner::on_draw() {
  draw_over_view(world(), self());
}
void EndBanner::visit_vars(VarVisitor& v) {
  v("playersmove", playersmove);
}

// For a room 1000 px wide the allowed range is 80 to 920, both ends included. p1time counts steps,
// not seconds.
void ArenaLimits::on_create() {
  xlimit1 = 80;
  xlimit2 = world().room_width() - 80;
  p1time = 60;
}

void ArenaLimits::on_step() {
  World& w = world();
  Instance* p = w.first(obj::o_parent_p1);
  if (!p) return;
  if (p->x < xlimit1 || p->x > xlimit2) {
    // Sixty steps outside bring the count from 60 to 0, and the next one ends the player's life. A
    // single step inside refills it. The watcher then destroys itself, so this happens once.
    if (p1time <= 0) {
      g().p1hp = 0;
      w.destroy(self());
    } else {
      p1time -= 1;
    }
  } else {
    p1time = 60;
  }
}

void ArenaLimits::on_draw() {
  World& w = world();
  Renderer* r = w.renderer();
  if (!r) return;
  double rw = w.room_width(), rh = w.room_height();
  r->rectangle(0, 0, 80, rh, 0x0000FF, 0.5);
  r->rectangle(rw - 80, 0, rw, rh, 0x0000FF, 0.5);
  r->line(80, 0, 80, rh, 1, kWhite, 1);
  r->line(rw - 80, 0, rw - 80, rh, 1, kWhite, 1);
  if (p1time >= 60) return;
  // A count of 45 shows as "0.75"; only 0 is whole here and prints without decimals.
  double secs = p1time / 60;
  char buf[32];
  if (secs == std::floor(secs))
    std::snprintf(buf, sizeof buf, "%.0f", secs);
  else
    std::snprintf(buf, sizeof buf, "%.2f", secs);
  const View& v = w.view();
  TextStyle style;
  style.font = 1;
  double tw = r->text_width(buf, style.font);
  double x = v.x + v.w / 2 - tw, y = v.y + v.h / 2 - 24;
  TextStyle black = style;
  for (Colour& c : black.colours) c = kBlack;
  r->text(x + 2, y + 2, buf, black);
  r->text(x, y, buf, style);
}

void ArenaLimits::visit_vars(VarVisitor& v) {
  v("xlimit1", xlimit1);
  v("xlimit2", xlimit2);
  v("p1time", p1time);
}

}  // namespace qv
