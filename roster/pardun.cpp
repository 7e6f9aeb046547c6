// Fighter 42, pardun: the fastest walker; four alike dash strikes and a long heavy finisher
// with the chain's longest stun; a blue lightning overlay.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// Dashes of 17 frames, the finisher 41: 4 x 17 + 41 = 109 frames.
// clang-format off
constexpr std::array kChain{
//             sprite            spd  stun   h    v  end
    step::dash(s_pardun_combo1,    5,   20,  4,  -1,  16),
    step::dash(s_pardun_combo2,    5,   20,  4,  -1,  16),
    step::dash(s_pardun_combo3,    5,   20,  4,  -1,  16),
    step::dash(s_pardun_combo4,    5,   20,  4,  -1,  16),
    step::dash(s_pardun_combo5,    5,   60, 10,   0,  40).with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kPardun{
    .number = 42,
    .spd = 9,
    .poses = {.stand = s_pardun_stand,
              .move = s_pardun_move,
              .jump = s_pardun_jump,
              .fall = s_pardun_fall,
              .charge = s_pardun_charge,
              .airstand = s_pardun_airstand,
              .airmove = s_pardun_airmove,
              .shoot = s_pardun_shoot,
              .block = s_pardun_block,
              .dead = s_pardun_dead},
    .lightning = s_ef_rayos_azul,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kPardun) == '\0', "fighter 42's definition");

}  // namespace qv
