// Fighter 41, ostrel: four short dash strikes, the fourth heavy, and a long fast finisher at
// double damage that barely pushes.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// Dashes of 13 frames, the finisher 19: 4 x 13 + 19 = 71 frames.
// clang-format off
constexpr std::array kChain{
//             sprite            spd  stun   h    v  end
    step::dash(s_ostrel_combo1,    5,   20,  4,  -1,  12),
    step::dash(s_ostrel_combo2,    5,   20,  4,  -1,  12),
    step::dash(s_ostrel_combo3,    5,   20,  4,  -1,  12),
    step::dash(s_ostrel_combo4,    5,   35,  5,   0,  12).with_effect(obj::o_ef_punch2),
    step::dash(s_ostrel_combo5,   12,   30,  1,   0,  18).with_dmg(combo_dmg::kDouble),
};
// clang-format on

}  // namespace

constexpr FighterDef kOstrel{
    .number = 41,
    .spd = 8,
    .poses = {.stand = s_ostrel_stand,
              .move = s_ostrel_move,
              .jump = s_ostrel_jump,
              .fall = s_ostrel_fall,
              .charge = s_ostrel_charge,
              .airstand = s_ostrel_airstand,
              .airmove = s_ostrel_airmove,
              .shoot = s_ostrel_shoot,
              .block = s_ostrel_block,
              .dead = s_ostrel_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kOstrel) == '\0', "fighter 41's definition");

}  // namespace qv
