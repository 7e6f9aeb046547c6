// Fighter 20, tolvard: three dash strikes, a launcher, and a teleport 190 px up that dives
// straight down 30 above the record; the lower form of fighter 10.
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
    {FormChange::Up,   10,      true},  // jorvale
};

// The dashes end at frame 17; the dive teleports and falls at 1 and ends at 31:
// 4 x 17 + 31 = 99 frames for the whole chain.
constexpr std::array kChain{
//                         sprite            spd  stun   h    v  end
    step::dash(            s_tolvard_combo1,   5,   20,  4,  -1,  16),
    step::dash(            s_tolvard_combo2,   5,   20,  4,  -1,  16),
    step::dash(            s_tolvard_combo3,   5,   20,  4,  -1,  16),
    step::dash(            s_tolvard_combo4,   5,   35,  2,  -7,  16),
//                         sprite            spd  stun   h    v  end   dx    dy
    step::instant_teleport(s_tolvard_combo5,   7,   35,  0,  11,  30,  16, -190)
        .with_sounded_teleport().with_dive().with_live(LiveFrom::Teleport)
        .with_dmg(combo_dmg::plus(30)),
};
// clang-format on

}  // namespace

constexpr FighterDef kTolvard{
    .number = 20,
    .spd = 7,
    .poses = {.stand = s_tolvard_stand,
              .move = s_tolvard_move,
              .jump = s_tolvard_jump,
              .fall = s_tolvard_fall,
              .charge = s_tolvard_charge,
              .airstand = s_tolvard_airstand,
              .airmove = s_tolvard_airmove,
              .shoot = s_tolvard_shoot,
              .block = s_tolvard_block,
              .dead = s_tolvard_dead},
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kTolvard) == '\0', "fighter 20's definition");

}  // namespace qv
