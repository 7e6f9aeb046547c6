// Fighter 21, ulmark: four dash strikes and a special shot of five times the blast damage; the
// lower form of fighter 3, up with the player's Q (the computer's ki key) at full energy.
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
    {FormChange::Up,   3,       true},  // corvane
};

// Each dash starts at frame 1 and ends at 17; the shot leaves at 1 and the step ends at 21:
// 4 x 17 + 21 = 89 frames for the whole chain.
constexpr std::array kChain{
//                     sprite            spd  stun   h    v  end
    step::dash(        s_ulmark_combo1,    5,   20,  4,  -1,  16),
    step::dash(        s_ulmark_combo2,    5,   20,  4,  -1,  16),
    step::dash(        s_ulmark_combo3,    5,   20,  4,  -1,  16),
    step::dash(        s_ulmark_combo4,    5,   30,  8,  -1,  16),
//                     sprite           end
    step::special_shot(s_ulmark_combo5,  20).with_stun(1)
        .with_blast({.sprite = s_ulmark_bola2, .dmg_factor = 5}),
};
// clang-format on

}  // namespace

constexpr FighterDef kUlmark{
    .number = 21,
    .spd = 7,
    .poses = {.stand = s_ulmark_stand,
              .move = s_ulmark_move,
              .jump = s_ulmark_jump,
              .fall = s_ulmark_fall,
              .charge = s_ulmark_charge,
              .airstand = s_ulmark_airstand,
              .airmove = s_ulmark_airmove,
              .shoot = s_ulmark_shoot,
              .block = s_ulmark_block,
              .dead = s_ulmark_dead},
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kUlmark) == '\0', "fighter 21's definition");

}  // namespace qv
