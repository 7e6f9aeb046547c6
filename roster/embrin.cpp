// Fighter 31, embrin: two dash strikes, a rush that lands again every 5 frames at half damage
// and a finishing dash strike of double damage.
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
    {FormChange::Up,   33,      true},   // gorvath
    {FormChange::Down, 30,      false},  // dovrin
};

// Dashes of 16 frames; the rush dashes from 1, lands again until 31 and ends at 41; the
// finisher takes 26: 16 + 16 + 41 + 26 = 99 frames.
constexpr std::array kChain{
//             sprite            spd  stun   h    v  end
    step::dash(s_embrin_combo1,    6,   20,  5,   0,  15),
    step::dash(s_embrin_combo2,    6,   20,  5,  -1,  15),
//             sprite            spd  stun   h    v  rush  end
    step::rush(s_embrin_combo3,    6,   20,  5,   0,   30,  10),
//             sprite            spd  stun   h    v  end
    step::dash(s_embrin_combo4,    6,   50,  9,   0,  25).with_dmg(combo_dmg::kDouble),
};
// clang-format on

}  // namespace

constexpr FighterDef kEmbrin{
    .number = 31,
    .spd = 7,
    .poses = {.stand = s_embrin_stand,
              .move = s_embrin_move,
              .jump = s_embrin_jump,
              .fall = s_embrin_fall,
              .charge = s_embrin_charge,
              .airstand = s_embrin_airstand,
              .airmove = s_embrin_airmove,
              .shoot = s_embrin_shoot,
              .block = s_embrin_block,
              .dead = s_embrin_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kEmbrin) == '\0', "fighter 31's definition");

}  // namespace qv
