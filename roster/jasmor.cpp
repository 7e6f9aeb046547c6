// Fighter 36, jasmor: six dash strikes, the sixth lifting the victim, and a teleport 80 px
// ahead and 180 px up that turns about and dashes back down on the victim.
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
    {FormChange::Up,    1,      true},   // arvel
    {FormChange::Down, 32,      false},  // falmor
};

// Dashes of 16 frames, the lifter's 26; the teleport strike jumps at 1, turns and strikes at 6
// and ends 25 frames later: 5 x 16 + 26 + 31 = 137 frames.
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_jasmor_combo1,    5,   20,  4,   0,  15),
    step::dash(           s_jasmor_combo2,    5,   20,  4,   0,  15),
    step::dash(           s_jasmor_combo3,    5,   20,  4,  -1,  15),
    step::dash(           s_jasmor_combo4,    5,   20,  4,  -1,  15),
    step::dash(           s_jasmor_combo5,    5,   20,  4,  -1,  15),
    step::dash(           s_jasmor_combo6,    5,   45,  4,  -8,  25),
//                        sprite            stun   h    v  wait  end   dx    dy
    step::teleport_strike(s_jasmor_combo7,    45,  2,  10,    5,  25,  80, -180).with_spd(5)
        .with_sounded_teleport(0.3).with_turn(TurnAt::Strike).with_live(LiveFrom::Strike)
        .with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kJasmor{
    .number = 36,
    .spd = 8,
    .poses = {.stand = s_jasmor_stand,
              .move = s_jasmor_move,
              .jump = s_jasmor_jump,
              .fall = s_jasmor_fall,
              .charge = s_jasmor_charge,
              .airstand = s_jasmor_airstand,
              .airmove = s_jasmor_airmove,
              .shoot = s_jasmor_shoot,
              .block = s_jasmor_block,
              .dead = s_jasmor_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kJasmor) == '\0', "fighter 36's definition");

}  // namespace qv
