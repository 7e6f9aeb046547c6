// Fighter 38, lothmar: four dash strikes, the last of double damage with a long push; only the
// computer's side can rise into fighter 7.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// clang-format off
constexpr TransformRow kForms[] = {
//   change           fighter  full energy  player only  computer only
    {FormChange::Up,  7,       true,        false,       true},  // galveth
};

// Dashes of 16 frames and the finisher's 26: 3 x 16 + 26 = 74 frames.
constexpr std::array kChain{
//             sprite             spd  stun   h    v  end
    step::dash(s_lothmar_combo1,    5,   20,  4,   0,  15),
    step::dash(s_lothmar_combo2,    5,   20,  4,  -1,  15),
    step::dash(s_lothmar_combo3,    5,   20,  4,   0,  15),
    step::dash(s_lothmar_combo4,    5,   45, 10,   0,  25).with_dmg(combo_dmg::kDouble),
};
// clang-format on

}  // namespace

constexpr FighterDef kLothmar{
    .number = 38,
    .spd = 8,
    .poses = {.stand = s_lothmar_stand,
              .move = s_lothmar_move,
              .jump = s_lothmar_jump,
              .fall = s_lothmar_fall,
              .charge = s_lothmar_charge,
              .airstand = s_lothmar_airstand,
              .airmove = s_lothmar_airmove,
              .shoot = s_lothmar_shoot,
              .block = s_lothmar_block,
              .dead = s_lothmar_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kLothmar) == '\0', "fighter 38's definition");

}  // namespace qv
