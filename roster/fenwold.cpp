// Fighter 6, fenwold: three dash strikes and a special shot of four times the blast damage with
// a picture of its own; the lower form of fighter 11, and a regenerating fighter.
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
    {FormChange::Up,   11,      true},  // kalmet
};

// The dashes end at frames 13, 13 and 31; the shot leaves at 1 and the step ends at 16:
// 13 + 13 + 31 + 16 = 73 frames for the whole chain.
constexpr std::array kChain{
//                     sprite             spd  stun   h    v  end
    step::dash(        s_fenwold_combo1,    4,   20,  3,  -1,  12),
    step::dash(        s_fenwold_combo2,    4,   20,  3,  -1,  12),
    step::dash(        s_fenwold_combo3,    5,   40,  8,  -1,  30),
//                     sprite            end
    step::special_shot(s_fenwold_combo4,  15)
        .with_blast({.sprite = s_fenwold_combo4b, .dmg_factor = 4, .sound = snd::sn_skill_3}),
};
// clang-format on

}  // namespace

constexpr FighterDef kFenwold{
    .number = 6,
    .spd = 6,
    .poses = {.stand = s_fenwold_stand,
              .move = s_fenwold_move,
              .jump = s_fenwold_jump,
              .fall = s_fenwold_fall,
              .charge = s_fenwold_charge,
              .airstand = s_fenwold_airstand,
              .airmove = s_fenwold_airmove,
              .shoot = s_fenwold_shoot,
              .block = s_fenwold_block,
              .dead = s_fenwold_dead},
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kFenwold) == '\0', "fighter 6's definition");

}  // namespace qv
