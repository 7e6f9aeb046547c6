/*
 * Destroys any tournament from a one-step timer, then asks for the next room, chosen by whether a
 * match partner exists; inside a frame that change is only queued.
 */
#include "frontend/advert_room.h"

#include "core/match/match_types.h"
#include "core/neighbours.h"
#include "core/room_numbers.h"

namespace qv {

void AdBreak::on_create() {
  self().set_timer(0, 1);
}

void AdBreak::on_timer(int k) {
  if (k != 0) return;
  World& w = world();
  w.with(obj::o_tournament, [&](Instance& t) { w.destroy(t); });
  if (MatchPartner* partner = neighbours().partner.get()) {
    if (!w.exists(obj::o_event)) partner->send_fight_over();
    w.goto_room(room::rm_client);
  } else {
    w.goto_room(room::rm_menu);
  }
}

}  // namespace qv
