/*
 * Starts a fight straight from a request: the room is checked first, then both sides' stats are
 * filled through the run_stats hook, and the room change comes last. A refused request logs an
 * error and returns false without changing room.
 */
#include "core/fight_launch.h"

#include "core/fighter/fight_types.h"
#include "core/fighter/side.h"
#include "engine/log.h"

namespace qv {

// True once the world has left room 0; in room 0 it is also true when o_init is unknown or has no
// instance.
bool start_up_done(Game& game) {
  TypeId init = game.types.number_of("o_init");
  return game.world.room() != 0 || init == kNone || !game.world.exists(init);
}

// Any fighter but 1 returns false before a global is touched.
bool run_stats_stand_in(Game& game, int fighter, Side side) {
  if (fighter != 1) return false;
  Globals& g = game.g;
  const bool p1 = side == Side::Player;
  (p1 ? g.p1maxhp : g.pcmaxhp) = 2300;
  (p1 ? g.p1maxki : g.pcmaxki) = 375;
  (p1 ? g.p1dmg : g.pcdmg) = 33;
  (p1 ? g.p1boladmg : g.pcboladmg) = 16;
  (p1 ? g.p1bolaspd : g.pcbolaspd) = 15;
  (p1 ? g.p1obj : g.pcobj) = p1 ? obj::o_p1_arvel : obj::o_pc_arvel;
  (p1 ? g.p1face : g.pcface) = 0;
  (p1 ? g.p1sprhurt : g.pcsprhurt) = 13;
  (p1 ? g.p1bolaspr : g.pcbolaspr) = 4;
  (p1 ? g.p1spraura1 : g.pcspraura1) = 2;
  (p1 ? g.p1spraura2 : g.pcspraura2) = 3;
  (p1 ? g.p1skill1dmg : g.pcskill1dmg) = 375;
  (p1 ? g.p1skill1tipo : g.pcskill1tipo) = 1;
  (p1 ? g.p1skill1dist : g.pcskill1dist) = 600;
  (p1 ? g.p1skill1spd : g.pcskill1spd) = 10;
  (p1 ? g.p1skill1cost : g.pcskill1cost) = 100;
  (p1 ? g.p1skill1sound : g.pcskill1sound) = 15;
  (p1 ? g.p1skill1chargesound : g.pcskill1chargesound) = 19;
  return true;
}

bool launch_fight(Game& game, const FightRequest& request) {
  RoomId room = game.rooms.number_of(request.room);
  const RoomDef* def = game.rooms.find(room);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  if (!def || def->name.rfind("rm_map_", 0) != 0) {
    log_error("fight", "--fight: no map room " + request.room);
    return false;
  }
  FightHooks& hooks = game.fight_hooks;
  // A missing hook counts as a refusal, and the computer's side is filled only after the player's
  // was accepted.
  if (!hooks.run_stats || !hooks.run_stats(game, request.p1, Side::Player) ||
      !hooks.run_stats(game, request.pc, Side::Computer)) {
    log_error("fight", "--fight: fighter " + std::to_string(request.p1) + " or " +
                           std::to_string(request.pc) + " is not built");
    return false;
  }
  if (request.difficulty >= 1 && request.difficulty <= 3) game.g.pcdifficulty = request.difficulty;
  game.world.goto_room(room);
  return true;
}

}  // namespace qv
