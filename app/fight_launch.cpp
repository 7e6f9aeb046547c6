/*
 * Carries out a --fight request. The room is checked first, then both fighters' stats are loaded,
 * then the settings are written and the room change is asked for, so a refused room leaves the
 * game untouched.
 */
#include "app/fight_launch.h"

#include "core/fighter_data.h"
#include "core/game.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "engine/log.h"

namespace qv {

bool start_up_done(Game& game) {
  return game.world.room() != 0 || !game.world.exists(obj::o_init);
}

bool fight_room_ok(const Game& game, const FightRequest& request) {
  const RoomId map = game.rooms.number_of(request.room);
  // The name must give a map room's number, and that room must also be registered.
  if (room::is_map_room(map) && game.rooms.find(map)) return true;
  log_error("fight", "--fight: no map room " + request.room);
  return false;
}

bool launch_fight(Game& game, const FightRequest& request) {
  if (!fight_room_ok(game, request)) return false;
  const RoomId map = game.rooms.number_of(request.room);
  if (!scr_fighter_stats(game, request.p1, Side::Player) ||
      !scr_fighter_stats(game, request.pc, Side::Computer)) {
    log_error("fight", "--fight: fighter " + std::to_string(request.p1) + " or " +
                           std::to_string(request.pc) + " has no data row");
    return false;
  }
  // 0 leaves the current difficulty as it is, which is also the case for practice.
  if (request.difficulty >= 1 && request.difficulty <= 3) game.g.pcdifficulty = request.difficulty;
  if (request.practice) game.g.practice = 1;
  game.world.goto_room(map);
  return true;
}

}  // namespace qv
