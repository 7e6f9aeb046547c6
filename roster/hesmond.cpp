// Fighter 8, hesmond: two dash strikes and a fast finisher 30 above the record without any
// knock-back; the lower form of fighter 25.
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
    {FormChange::Up,   25,      true},  // yesmar
};

// The dashes end at frames 13, 13 and 21: 47 frames for the whole chain.
constexpr std::array kChain{
//             sprite             spd  stun   h    v  end
    step::dash(s_hesmond_combo1,    5,   20,  4,  -1,  12),
    step::dash(s_hesmond_combo2,    5,   20,  7,   0,  12),
    step::dash(s_hesmond_combo3,   10,   30,  0,   0,  20)
        .with_dmg(combo_dmg::plus(30)).with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kHesmond{
    .number = 8,
    .spd = 7,
    .poses = {.stand = s_hesmond_stand,
              .move = s_hesmond_move,
              .jump = s_hesmond_jump,
              .fall = s_hesmond_fall,
              .charge = s_hesmond_charge,
              .airstand = s_hesmond_airstand,
              .airmove = s_hesmond_airmove,
              .shoot = s_hesmond_shoot,
              .block = s_hesmond_block,
              .dead = s_hesmond_dead},
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kHesmond) == '\0', "fighter 8's definition");

}  // namespace qv
