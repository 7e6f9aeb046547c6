// The list of everything the game registers: object types and rooms, in room order.
#include "core/fight_launch.h"
#include "core/fighter/family.h"
#include "core/fighter/fight_types.h"
#include "core/game.h"
#include "core/match/control.h"
#include "core/match/neighbours.h"
#include "core/match/shake.h"
#include "rooms/map_rooms.h"
#include "roster/roster.h"

namespace qv {

void register_content(Game& game) {
  // Until the start-up room lands, the game opens on an empty first room.
  if (game.rooms.size() == 0) {
    RoomDef first;
    first.name = "rm_init";
    game.rooms.add(first);
  }
  register_fighter_family(game.types);
  register_roster(game.types);
  register_match_types(game.types);
  register_neighbour_stand_ins(game);
  add_map_rooms(game.rooms);
  FightHooks& hooks = game.fight_hooks;
  if (!hooks.run_stats) hooks.run_stats = run_stats_stand_in;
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
