/*
 * Gives shared fighter code one view of either side, so it need not ask whether it serves the
 * player or the computer. side_rules returns a side's fixed object numbers and switches;
 * side_record gathers its changing values, such as life, energy and blast data, from the globals.
 */
#include "core/fighter/side.h"

#include "core/fighter/fight_types.h"

namespace qv {

// Each table is built once, on the first call, and lasts until the program ends, so callers may
// keep the reference.
const SideRules& side_rules(Side side) {
  // The values go in by position, the side's own blast and skill parents before the enemy's.
  // Neighbours often share a type, so a swapped pair would still compile.
  static const SideRules kPlayer{Side::Player,
                                 "o_p1_",
                                 "o_parent_p1",
                                 obj::o_parent_p1,
                                 obj::o_parent_pc,
                                 obj::o_p1_hurt,
                                 obj::o_p1_hurtblocktp,
                                 obj::o_parent_p1_bola,
                                 obj::o_parent_p1_skill,
                                 obj::o_parent_pc_bola,
                                 obj::o_parent_pc_skill,
                                 obj::o_p1_aura,
                                 obj::o_p1_rayos,
                                 obj::o_p1_bola,
                                 obj::o_p1_skill1_cast,
                                 3,
                                 true,
                                 true,
                                 false,
                                 true};
  static const SideRules kComputer{Side::Computer,
                                   "o_pc_",
                                   "o_parent_pc",
                                   obj::o_parent_pc,
                                   obj::o_parent_p1,
                                   obj::o_pc_hurt,
                                   obj::o_pc_hurtblocktp,
                                   obj::o_parent_pc_bola,
                                   obj::o_parent_pc_skill,
                                   obj::o_parent_p1_bola,
                                   obj::o_parent_p1_skill,
                                   obj::o_pc_aura,
                                   obj::o_pc_rayos,
                                   obj::o_pc_bola,
                                   obj::o_pc_skill1_cast,
                                   1,
                                   false,
                                   false,
                                   true,
                                   false};
  return side == Side::Player ? kPlayer : kComputer;
}

// Both lists must keep the order of the record's fields, life first and the cast sprite last.
// Writes to the record, such as paying energy, reach the globals, so nothing has to be copied
// back.
SideRecord side_record(Globals& g, Side side) {
  if (side == Side::Player) {
    return {g.p1hp,      g.p1ki,       g.p1maxhp,      g.p1maxki,        g.p1obj,
            g.p1sprhurt, g.p1spraura1, g.p1spraura2,   g.p1dmg,          g.p1boladmg,
            g.p1bolaspd, g.p1bolaspr,  g.p1skill1cost, g.p1sprcastskill1};
  }
  return {g.pchp,      g.pcki,       g.pcmaxhp,      g.pcmaxki,        g.pcobj,
          g.pcsprhurt, g.pcspraura1, g.pcspraura2,   g.pcdmg,          g.pcboladmg,
          g.pcbolaspd, g.pcbolaspr,  g.pcskill1cost, g.pcsprcastskill1};
}

}  // namespace qv
