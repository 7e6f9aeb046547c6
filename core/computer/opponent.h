// The computer opponent: its decision on timer 11, its per-frame execution through the shared
// movement, and its hurt escape. Each reads the level it is given (1..3; any other plays
// nothing) and draws from the gameplay random stream, so a seeded fight replays exactly.
#pragma once

namespace qv {

class HurtState;
class Instance;
class MainObject;
class World;
struct FightHooks;

// scr_pc_f11: picks the action and rolls the virtual keys, then re-arms timer 11. In practice
// it does nothing, not even re-arm.
void pc_decide(MainObject& m, int level);
// scr_pc_step: applies the action to the virtual keys and runs the movement with them, then
// the punch and the cast. In practice only gravity on foot. May hand the object over.
void pc_step(MainObject& m, int level);
// scr_pc_hurt_block: the escape roll of one hurt frame; may hand over to the escape teleport.
void pc_hurt_block(HurtState& hurt, int level);

// Plugs the three into the fighter family, at the level in force (the boss event plays 3).
void install_computer_opponent(FightHooks& hooks);

// What the computer watches: the player fighter state object nearest to its origin.
Instance* nearest_player_fighter(World& w, const Instance& me);
// Facing the player's fighter: right when its x is greater, else left (equal x is left).
double facing_toward(const Instance& me, const Instance& player);

}  // namespace qv
