// Fighter 22, vandrel: three dash strikes and a rush that is live again every 5 frames at half
// damage; the last form of the line 43, 44, 4, 22, down to fighter 4 with the player's W.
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
    {FormChange::Down, 4,       false},  // dumarc
};

// Each dash starts at frame 1 and ends at 17; the rush dashes from 1, is live again at 2, 7,
// ..., 47, stops re-arming at 51 and ends at 66: 3 x 17 + 66 = 117 frames for the whole chain.
constexpr std::array kChain{
//             sprite             spd  stun   h    v  end
    step::dash(s_vandrel_combo1,    5,   20,  4,  -1,  16),
    step::dash(s_vandrel_combo2,    5,   20,  4,  -1,  16),
    step::dash(s_vandrel_combo3,    5,   20,  4,  -1,  16),
//             sprite             spd  stun   h    v  rush  end
    step::rush(s_vandrel_combo4,    6,   15,  5,   0,   50,  15),
};
// clang-format on

}  // namespace

constexpr FighterDef kVandrel{
    .number = 22,
    .spd = 8,
    .poses = {.stand = s_vandrel_stand,
              .move = s_vandrel_move,
              .jump = s_vandrel_jump,
              .fall = s_vandrel_fall,
              .charge = s_vandrel_charge,
              .airstand = s_vandrel_airstand,
              .airmove = s_vandrel_airmove,
              .shoot = s_vandrel_shoot,
              .block = s_vandrel_block,
              .dead = s_vandrel_dead},
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kVandrel) == '\0', "fighter 22's definition");

}  // namespace qv
