// The computer opponent's three levels as data: every number of its play that the level sets.
#pragma once

#include <array>

namespace qv {

class Random;
class Game;

// The chance that a roll comes out 1: a uniform choice among `den` values of which the last
// `num` are 1 (1/7: six 0, then one 1). num >= den is "always" and draws nothing.
struct Chance {
  int num, den;
};
bool roll(Random& random, Chance chance);

// A uniform choice among `count` actions (values of acc), listed in ascending order.
struct ActionChoice {
  std::array<int, 9> values;
  int count;
};
int choose_action(Random& random, const ActionChoice& choice);

// The actions (acc).
inline constexpr int kAccDodge = -1, kAccIdle = 0, kAccApproach = 1, kAccRetreat = 2,
                     kAccCharge = 3;

enum class BlastAim {
  Any,         // roll whichever way the computer faces
  OnlyFacing,  // roll only while facing the player's fighter, else keep the pending shot
  TurnFirst,   // turn to face the player's fighter, then roll
};
enum class Dodge { None, Vertical, BothAxes };

struct ComputerLevel {
  int period;                       // frames between decisions (timer 11)
  ActionChoice acc_vs_charge;       // acc while the player holds X
  ActionChoice acc_otherwise;       // acc otherwise
  BlastAim aim;                     // the blast roll, made when the new acc is not charge
  Chance shoot;                     // shoot = 1
  double punch_range;               // px: a gap below it rolls the punch
  Chance punch;                     // punchkey = 1 in range
  ActionChoice acc_in_punch_range;  // acc after a punch roll of 0
  double skill_min, skill_max;      // px: a gap strictly between rolls the skill
  Chance skill_vs_charge;           // skillkey = 1 in the 3/4 case, player charging or casting
  Chance skill_otherwise;           // skillkey = 1 in the other 1/4 case
  Chance block;                     // blockkey = 1 with a player blast within 64 px
  Dodge dodge;                      // of a player skill while flying, every frame
  Chance dodge_chance;              // per frame
  std::array<Chance, 3> escape;     // rolls that must all succeed, per hurt frame
  int escape_rolls;                 // how many of `escape` are rolled
  Chance duel_push;                 // per beam-duel frame
};

// Level 1 (Easy), 2 (Normal), 3 (Hard); nullptr for any other level, which plays nothing.
const ComputerLevel* computer_level(int level);
// The level the computer plays at: the setting, or 3 while the boss event runs.
int level_in_force(Game& game);

// The computer's push in a beam duel, one roll per duel frame at the level in force: true
// when its skill grows by 12 and the player's shrinks by 12 this frame.
bool computer_pushes_in_duel(Game& game);

}  // namespace qv
