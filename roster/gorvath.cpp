// Fighter 33, gorvath: five dash strikes, the third and fourth faster, the last of double
// damage with a long push.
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
    {FormChange::Up,   34,      true},   // harlen
    {FormChange::Down, 31,      false},  // embrin
};

// Dashes of 16 frames and the finisher's 26: 4 x 16 + 26 = 90 frames.
constexpr std::array kChain{
//             sprite             spd  stun   h    v  end
    step::dash(s_gorvath_combo1,    5,   20,  4,   0,  15),
    step::dash(s_gorvath_combo2,    5,   20,  4,   0,  15),
    step::dash(s_gorvath_combo3,    7,   20,  6,   0,  15),
    step::dash(s_gorvath_combo4,    6,   20,  5,   0,  15),
    step::dash(s_gorvath_combo5,    7,   40, 10,   0,  25).with_dmg(combo_dmg::kDouble)
        .with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kGorvath{
    .number = 33,
    .spd = 7,
    .poses = {.stand = s_gorvath_stand,
              .move = s_gorvath_move,
              .jump = s_gorvath_jump,
              .fall = s_gorvath_fall,
              .charge = s_gorvath_charge,
              .airstand = s_gorvath_airstand,
              .airmove = s_gorvath_airmove,
              .shoot = s_gorvath_shoot,
              .block = s_gorvath_block,
              .dead = s_gorvath_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kGorvath) == '\0', "fighter 33's definition");

}  // namespace qv
