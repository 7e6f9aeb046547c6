// Fighter 2, braskel: four restarting dash strikes that end in a heavy launcher, then a volley
// of three blasts; a red lightning overlay, and the computer idles in its flying pose.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// Every dash starts at frame 1 and ends at 21; the volley shoots at 1, 5 and 9 and ends at 33:
// 4 x 21 + 33 = 117 frames for the whole chain.
// clang-format off
constexpr std::array kChain{
//                        sprite             spd  stun   h    v  end
    step::restarting_dash(s_braskel_combo1,    5,   35,  4,   0,  20),
    step::restarting_dash(s_braskel_combo2,    6,   35,  5,  -1,  20),
    step::restarting_dash(s_braskel_combo3,    6,   35,  5,   0,  20),
    step::restarting_dash(s_braskel_combo4,    7,   60, 10,  -1,  20).with_effect(obj::o_ef_punch2),
//                        sprite           shots  every  end
    step::ki_volley(      s_braskel_combo5,    3,     4,  20),
};
// clang-format on

}  // namespace

constexpr FighterDef kBraskel{
    .number = 2,
    .spd = 8,
    .poses = {.stand = s_braskel_stand,
              .move = s_braskel_move,
              .jump = s_braskel_jump,
              .fall = s_braskel_fall,
              .charge = s_braskel_charge,
              .airstand = s_braskel_airstand,
              .airmove = s_braskel_airmove,
              .shoot = s_braskel_shoot,
              .block = s_braskel_block,
              .dead = s_braskel_dead},
    .computer_template = MainTemplate::AirIdleComputer,
    .lightning = s_ef_rayos_rojo,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kBraskel) == '\0', "fighter 2's definition");

}  // namespace qv
