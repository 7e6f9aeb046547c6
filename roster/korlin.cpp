// Fighter 37, korlin: four fast dash strikes, the fourth driving the victim away, and a
// teleport 125 px straight ahead that dashes on in the same facing; a red lightning overlay.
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
    {FormChange::Up,    7,      true},   // galveth
    {FormChange::Down,  1,      false},  // arvel
};

// Dashes of 16 frames, the pusher's 21; the teleport strike jumps at 1, strikes at 6 and ends
// 20 frames later: 3 x 16 + 21 + 26 = 95 frames.
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_korlin_combo1,    6,   20,  5,  -1,  15),
    step::dash(           s_korlin_combo2,    6,   20,  5,  -1,  15),
    step::dash(           s_korlin_combo3,    6,   20,  5,  -1,  15),
    step::dash(           s_korlin_combo4,    6,   40, 10,   0,  20).with_effect(obj::o_ef_punch2),
//                        sprite            stun   h    v  wait  end   dx    dy
    step::teleport_strike(s_korlin_combo5,    40, 10,   0,    5,  20, 125,    0).with_spd(7)
        .with_sounded_teleport(0.3).with_live(LiveFrom::Strike).with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kKorlin{
    .number = 37,
    .spd = 8,
    .poses = {.stand = s_korlin_stand,
              .move = s_korlin_move,
              .jump = s_korlin_jump,
              .fall = s_korlin_fall,
              .charge = s_korlin_charge,
              .airstand = s_korlin_airstand,
              .airmove = s_korlin_airmove,
              .shoot = s_korlin_shoot,
              .block = s_korlin_block,
              .dead = s_korlin_dead},
    .lightning = s_ef_rayos_rojo,
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kKorlin) == '\0', "fighter 37's definition");

}  // namespace qv
