// Fighter 7, galveth: three dash strikes of 13 frames, the last 50 above the record; between
// fighter 37 below and fighter 16 above, but its W goes down to fighter 1.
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
    {FormChange::Up,   16,      true},   // pellar
    {FormChange::Down,  1,      false},  // arvel, not korlin: the line's foot
};

// Each dash starts at frame 1 and ends at 13: 3 x 13 = 39 frames for the whole chain.
constexpr std::array kChain{
//             sprite             spd  stun   h    v  end
    step::dash(s_galveth_combo1,    5,   30,  4,  -1,  12),
    step::dash(s_galveth_combo2,    5,   30,  4,  -2,  12),
    step::dash(s_galveth_combo3,    5,   50,  8,   0,  12)
        .with_dmg(combo_dmg::plus(50)).with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kGalveth{
    .number = 7,
    .spd = 8.5,
    .poses = {.stand = s_galveth_stand,
              .move = s_galveth_move,
              .jump = s_galveth_jump,
              .fall = s_galveth_fall,
              .charge = s_galveth_charge,
              .airstand = s_galveth_airstand,
              .airmove = s_galveth_airmove,
              .shoot = s_galveth_shoot,
              .block = s_galveth_block,
              .dead = s_galveth_dead},
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kGalveth) == '\0', "fighter 7's definition");

}  // namespace qv
