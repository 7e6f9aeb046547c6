// The list of everything the game registers: object types, then rooms in room order.
#include "core/android_control.h"
#include "core/effects/dust.h"
#include "core/fighter/family.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/player_step.h"
#include "core/fighter_data.h"
#include "core/game.h"
#include "core/match/control.h"
#include "core/match/neighbours.h"
#include "core/match/shake.h"
#include "core/startup.h"
#include "rooms/map_rooms.h"
#include "rooms/room_order.h"
#include "roster/roster.h"

namespace qv {

void register_content(Game& game) {
  register_startup_types(game);
  register_fighter_objects(game);
  register_fighter_family(game.types);
  register_roster(game.types);
  register_match_types(game.types);
  register_android_control(game);
  register_dust(game.types);
  register_neighbour_stand_ins(game);
  register_rooms(game);
  add_map_rooms(game.rooms);
  FightHooks& hooks = game.fight_hooks;
  if (!hooks.p1_step) hooks.p1_step = scr_p1_step;
  hooks.run_stats = [](Game& g, int fighter, Side side) {
    return scr_fighter_stats(g, fighter, static_cast<int>(side));
  };
  if (!hooks.transform) {
    hooks.transform = [](Game& g, Side side) {
      const bool p1 = side == Side::Player;
      for (TypeId t :
           {p1 ? obj::o_p1_aura : obj::o_pc_aura, p1 ? obj::o_p1_rayos : obj::o_pc_rayos})
        g.world.with(t, [&](Instance& i) { g.world.destroy(i); });
      set_control_shake(g.world, 3);
    };
  }
}

}  // namespace qv
