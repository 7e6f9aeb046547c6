// Fighter 43, quorvan: three dash strikes, the third at double damage, and a teleport strike
// 100 px ahead at double damage that drives the victim down; a yellow lightning overlay. The
// first form of the line 43, 44, 4, 22: up to fighter 44.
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
    {FormChange::Up,   44,      true},  // rembric
};

// Each dash starts at frame 1 and ends at 16; the teleport strike, live from its creation,
// jumps at 1, dashes at 6 and ends at 21: 3 x 16 + 21 = 69 frames for the whole chain.
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_quorvan_combo1,   5,   20,  4,   0,  15),
    step::dash(           s_quorvan_combo2,   5,   20,  4,   0,  15),
    step::dash(           s_quorvan_combo3,   5,   45,  8,   0,  15).with_dmg(combo_dmg::kDouble),
//                        sprite            stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_quorvan_combo4,   45,  7,   7,   5,  15, 100,   0)
        .with_spd(5).with_sounded_teleport(0.3).with_dmg(combo_dmg::kDouble)
        .with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kQuorvan{
    .number = 43,
    .spd = 8,
    .poses = {.stand = s_quorvan_stand,
              .move = s_quorvan_move,
              .jump = s_quorvan_jump,
              .fall = s_quorvan_fall,
              .charge = s_quorvan_charge,
              .airstand = s_quorvan_airstand,
              .airmove = s_quorvan_airmove,
              .shoot = s_quorvan_shoot,
              .block = s_quorvan_block,
              .dead = s_quorvan_dead},
    .lightning = s_ef_rayos_amarillo,
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kQuorvan) == '\0', "fighter 43's definition");

}  // namespace qv
