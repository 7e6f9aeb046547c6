// Fighter 30, dovrin: three dash strikes, then two teleport strikes that turn about as they
// land: 135 px ahead to strike back, then 25 px on and 125 px up to turn once more.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// clang-format off
constexpr TransformRow kForms[] = {
//   change           fighter  full energy
    {FormChange::Up,  31,      true},  // embrin
};

// Dashes of 17, 17 and 18 frames; the teleport strikes jump and turn at 1, strike live at 6 and
// end at 26 and 22: 17 + 17 + 18 + 26 + 22 = 100 frames.
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_dovrin_combo1,    5,   20,  4,   0,  16),
    step::dash(           s_dovrin_combo2,    5,   20,  4,   0,  16),
    step::dash(           s_dovrin_combo3,    5,   50,  8,   0,  17).with_effect(obj::o_ef_punch2),
//                        sprite            stun   h    v  wait  end   dx    dy
    step::teleport_strike(s_dovrin_combo4,    50,  0,  -6,    5,  20, 135,    0).with_spd(4)
        .with_sounded_teleport(0.3).with_turn(TurnAt::Teleport).with_live(LiveFrom::Strike)
        .with_effect(obj::o_ef_punch2),
    step::teleport_strike(s_dovrin_combo5,    50,  8,   0,    5,  16,  25, -125).with_spd(4)
        .with_sounded_teleport(0.3).with_turn(TurnAt::Teleport).with_live(LiveFrom::Strike)
        .with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kDovrin{
    .number = 30,
    .spd = 6,
    .poses = {.stand = s_dovrin_stand,
              .move = s_dovrin_move,
              .jump = s_dovrin_jump,
              .fall = s_dovrin_fall,
              .charge = s_dovrin_charge,
              .airstand = s_dovrin_airstand,
              .airmove = s_dovrin_airmove,
              .shoot = s_dovrin_shoot,
              .block = s_dovrin_block,
              .dead = s_dovrin_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kDovrin) == '\0', "fighter 30's definition");

}  // namespace qv
