// Fighter 14, nolvek: three dash strikes and a faster one that stuns twice as long; the first
// form of the line 14, 15, 24, up with Q at full energy (the computer's ki key). It regains life
// in a fight (the data table's regen column), as fighter 15 does.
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
    {FormChange::Up,   15,      true},  // orthel
};

// Each dash starts at frame 1 and ends at 16: 4 x 16 = 64 frames for the whole chain.
constexpr std::array kChain{
//             sprite            spd  stun   h    v  end
    step::dash(s_nolvek_combo1,    4,   20,  3,  -1,  15),
    step::dash(s_nolvek_combo2,    4,   20,  3,  -1,  15),
    step::dash(s_nolvek_combo3,    4,   20,  3,  -1,  15),
    step::dash(s_nolvek_combo4,    6,   40,  8,  -1,  15),
};
// clang-format on

}  // namespace

constexpr FighterDef kNolvek{
    .number = 14,
    .spd = 7,
    .poses = {.stand = s_nolvek_stand,
              .move = s_nolvek_move,
              .jump = s_nolvek_jump,
              .fall = s_nolvek_fall,
              .charge = s_nolvek_charge,
              .airstand = s_nolvek_airstand,
              .airmove = s_nolvek_airmove,
              .shoot = s_nolvek_shoot,
              .block = s_nolvek_block,
              .dead = s_nolvek_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kNolvek) == '\0', "fighter 14's definition");

}  // namespace qv
