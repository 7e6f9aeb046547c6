// Fighter 44, rembric: four slow dash strikes, the last stunning for 45 frames; the second form
// of the line 43, 44, 4, 22: up to fighter 4 at full energy, down to fighter 43 with W.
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
    {FormChange::Up,   4,       true},   // dumarc
    {FormChange::Down, 43,      false},  // quorvan
};

// Three dashes of 16 frames and a last one of 26: 74 frames for the whole chain.
constexpr std::array kChain{
//             sprite             spd  stun   h    v  end
    step::dash(s_rembric_combo1,    4,   25,  3,   0,  15),
    step::dash(s_rembric_combo2,    4,   25,  3,   0,  15),
    step::dash(s_rembric_combo3,    4,   25,  3,   0,  15),
    step::dash(s_rembric_combo4,    4,   45,  9,   0,  25),
};
// clang-format on

}  // namespace

constexpr FighterDef kRembric{
    .number = 44,
    .spd = 8,
    .poses = {.stand = s_rembric_stand,
              .move = s_rembric_move,
              .jump = s_rembric_jump,
              .fall = s_rembric_fall,
              .charge = s_rembric_charge,
              .airstand = s_rembric_airstand,
              .airmove = s_rembric_airmove,
              .shoot = s_rembric_shoot,
              .block = s_rembric_block,
              .dead = s_rembric_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kRembric) == '\0', "fighter 44's definition");

}  // namespace qv
