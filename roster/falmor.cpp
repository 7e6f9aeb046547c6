// Fighter 32, falmor: three dash strikes, a launcher straight up, a teleport 20 px back and
// 150 px up to strike forward, and a slow finisher 150 px ahead that drives down; a yellow
// lightning overlay.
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
    {FormChange::Up,   36,      true},   // jasmor
    {FormChange::Down, 35,      false},  // ilvane
};

// Dashes of 16 frames, the launcher's 31; the teleport strikes jump at 1, strike live at 6 and
// end 30 frames later: 3 x 16 + 31 + 36 + 36 = 151 frames.
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_falmor_combo1,    5,   20,  4,   0,  15),
    step::dash(           s_falmor_combo2,    5,   20,  4,   0,  15),
    step::dash(           s_falmor_combo3,    5,   20,  4,   0,  15),
    step::dash(           s_falmor_combo4,    4,   50,  0,  -8,  30).with_effect(obj::o_ef_punch2),
//                        sprite            stun   h    v  wait  end   dx    dy
    step::teleport_strike(s_falmor_combo5,    50,  8,   0,    5,  30, -20, -150).with_spd(5)
        .with_sounded_teleport(0.3).with_live(LiveFrom::Strike).with_effect(obj::o_ef_punch2),
    step::teleport_strike(s_falmor_combo6,    50,  0,   8,    5,  30, 150,    0).with_spd(1)
        .with_sounded_teleport(0.3).with_live(LiveFrom::Strike).with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kFalmor{
    .number = 32,
    .spd = 8,
    .poses = {.stand = s_falmor_stand,
              .move = s_falmor_move,
              .jump = s_falmor_jump,
              .fall = s_falmor_fall,
              .charge = s_falmor_charge,
              .airstand = s_falmor_airstand,
              .airmove = s_falmor_airmove,
              .shoot = s_falmor_shoot,
              .block = s_falmor_block,
              .dead = s_falmor_dead},
    .lightning = s_ef_rayos_amarillo,
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kFalmor) == '\0', "fighter 32's definition");

}  // namespace qv
