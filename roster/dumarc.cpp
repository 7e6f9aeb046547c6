// Fighter 4, dumarc: two dash strikes and a silent teleport strike 120 px ahead that dashes on;
// the third form of the line 43, 44, 4, 22: up to fighter 22, down to fighter 44 (player only).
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
    {FormChange::Up,   22,      true},   // vandrel
    {FormChange::Down, 44,      false},  // rembric
};

// The dashes keep their running animation and end at frames 16 and 26; the teleport strike
// jumps at 1, is live and dashes from its strike at 6 and ends at 21: 16 + 26 + 21 = 63 frames.
constexpr std::array kChain{
//                        sprite           spd  stun   h    v  end
    step::dash(           s_dumarc_combo1,   5,   25,  4,  -2,  15),
    step::dash(           s_dumarc_combo2,   5,   25,  7,  -2,  25),
//                        sprite           stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_dumarc_combo2,   50, 10,  -2,   5,  15, 120,   0)
        .with_spd(5).with_live(LiveFrom::Strike).with_strike_sprite_kept(s_dumarc_combo3),
};
// clang-format on

}  // namespace

constexpr FighterDef kDumarc{
    .number = 4,
    .spd = 6,
    .poses = {.stand = s_dumarc_stand,
              .move = s_dumarc_move,
              .jump = s_dumarc_jump,
              .fall = s_dumarc_fall,
              .charge = s_dumarc_charge,
              .airstand = s_dumarc_airstand,
              .airmove = s_dumarc_airmove,
              .shoot = s_dumarc_shoot,
              .block = s_dumarc_block,
              .dead = s_dumarc_dead},
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kDumarc) == '\0', "fighter 4's definition");

}  // namespace qv
