// Fighter 39, mavren: four dash strikes, the last of double damage; a fractional walking step;
// only the computer's side can rise into fighter 7.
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
    step::dash(s_mavren_combo1,    5,   20,  4,   0,  15),
    step::dash(s_mavren_combo2,    5,   20,  4,   0,  15),
    step::dash(s_mavren_combo3,    5,   20,  4,   0,  15),
    step::dash(s_mavren_combo4,    6,   40, 10,   0,  25).with_dmg(combo_dmg::kDouble),
};
// clang-format on

}  // namespace

constexpr FighterDef kMavren{
    .number = 39,
    .spd = 6.5,
    .poses = {.stand = s_mavren_stand,
              .move = s_mavren_move,
              .jump = s_mavren_jump,
              .fall = s_mavren_fall,
              .charge = s_mavren_charge,
              .airstand = s_mavren_airstand,
              .airmove = s_mavren_airmove,
              .shoot = s_mavren_shoot,
              .block = s_mavren_block,
              .dead = s_mavren_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kMavren) == '\0', "fighter 39's definition");

}  // namespace qv
