// Fighter 16, pellar: three dash strikes and two teleport strikes that jump, turn about and
// drift back at 1 px per frame, the first throwing the victim straight up, the last at twice
// the record's damage; white lightning; the top of the line 1 -> 37 -> 7 -> 16.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// clang-format off
constexpr TransformRow kForms[] = {
//   change            fighter  full energy
    {FormChange::Down,  7,      false},  // galveth
};

// The dashes end at frames 15, 15 (the computer's at 16) and 16; each teleport strike jumps
// at 1, strikes at 6 and ends at 21: 88 frames for the player's whole chain, 90 for the
// computer's. The last jump goes 24 px ahead, then 126 px up, each tested on its own.
constexpr std::array kChain{
//                        sprite           spd  stun   h    v  end
    step::dash(           s_pellar_combo1,   6,   20,  5,  -1,  14),
    step::dash(           s_pellar_combo2,   6,   20,  5,  -1,  14),
    step::dash(           s_pellar_combo3,   6,   40, 10,   0,  15),
//                        sprite          stun   h    v  wait  end   dx    dy
    step::teleport_strike(s_pellar_combo4,  40,  0,  -7,   5,  15, 120,    0)
        .with_spd(1).with_teleport_sound(snd::sn_tp).with_turn(TurnAt::Teleport)
        .with_live(LiveFrom::Teleport),
    step::teleport_strike(s_pellar_combo5,  40,  8,   0,   5,  15,  24, -126)
        .with_spd(1).with_teleport_sound(snd::sn_tp).with_turn(TurnAt::Teleport)
        .with_live(LiveFrom::Teleport).with_dmg(combo_dmg::kDouble)
        .with_effect(obj::o_ef_punch2),
};

// The computer's first two dashes last a frame longer.
constexpr SideChange kChanges[] = {
//   side             step  field        value
    {Side::Computer,   1,   Field::End,  15},
    {Side::Computer,   2,   Field::End,  15},
};
// clang-format on

}  // namespace

constexpr FighterDef kPellar{
    .number = 16,
    .spd = 9,
    .poses = {.stand = s_pellar_stand,
              .move = s_pellar_move,
              .jump = s_pellar_jump,
              .fall = s_pellar_fall,
              .charge = s_pellar_charge,
              .airstand = s_pellar_airstand,
              .airmove = s_pellar_airmove,
              .shoot = s_pellar_shoot,
              .block = s_pellar_block,
              .dead = s_pellar_dead},
    .lightning = s_ef_rayos_blanco,
    .transforms = kForms,
    .chain = kChain,
    .changes = kChanges,
};
static_assert(*fighter_def_problem(kPellar) == '\0', "fighter 16's definition");

}  // namespace qv
