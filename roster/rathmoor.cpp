// Fighter 18, rathmoor: four dash strikes, the last a launcher, then two teleport strikes that
// jump ahead with the teleport sound, turn about live and dash back; up to fighter 26.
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
    {FormChange::Up,   26,      true},  // zelbrin
};

// Each dash starts at frame 1 and ends at 17; the teleport strikes jump and turn at 1, dash at
// 6 and end at 22: 4 x 17 + 2 x 22 = 112 frames for the whole chain, which ends facing as it
// began (two turns).
constexpr std::array kChain{
//                        sprite             spd  stun   h    v  end
    step::dash(           s_rathmoor_combo1,   5,   20,  4,  -1,  16),
    step::dash(           s_rathmoor_combo2,   5,   20,  4,  -1,  16),
    step::dash(           s_rathmoor_combo3,   5,   20,  4,  -1,  16),
    step::dash(           s_rathmoor_combo4,   5,   40,  4,  -7,  16),
//                        sprite             stun   h    v  wait  end   dx    dy
    step::teleport_strike(s_rathmoor_combo5,   40,  6,   0,   5,  16,  96, -160)
        .with_spd(3).with_sounded_teleport().with_turn(TurnAt::Teleport)
        .with_live(LiveFrom::Teleport),
    step::teleport_strike(s_rathmoor_combo6,   40,  6,   4,   5,  16, 140,    0)
        .with_spd(2).with_sounded_teleport().with_turn(TurnAt::Teleport)
        .with_live(LiveFrom::Teleport),
};
// clang-format on

}  // namespace

constexpr FighterDef kRathmoor{
    .number = 18,
    .spd = 7,
    .poses = {.stand = s_rathmoor_stand,
              .move = s_rathmoor_move,
              .jump = s_rathmoor_jump,
              .fall = s_rathmoor_fall,
              .charge = s_rathmoor_charge,
              .airstand = s_rathmoor_airstand,
              .airmove = s_rathmoor_airmove,
              .shoot = s_rathmoor_shoot,
              .block = s_rathmoor_block,
              .dead = s_rathmoor_dead},
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kRathmoor) == '\0', "fighter 18's definition");

}  // namespace qv
