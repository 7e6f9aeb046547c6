// Fighter 13, mirdane: four dash strikes and two teleport strikes that jump ahead, turn about in
// a pose of their own and dash back, the last 30 above the record; pink lightning; the upper
// form of fighter 12, back down with the player's W.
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
    {FormChange::Down, 12,      false},  // lorvish
};

// The dashes end at frame 17; each teleport strike jumps at 1, strikes at 7 and ends at 22:
// 4 x 17 + 2 x 22 = 112 frames for the whole chain. The second jump goes back the way the
// first came, so the chain ends facing as it began.
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_mirdane_combo1,   5,   20,  4,  -1,  16),
    step::dash(           s_mirdane_combo2,   5,   20,  4,  -1,  16),
    step::dash(           s_mirdane_combo3,   5,   20,  4,  -1,  16),
    step::dash(           s_mirdane_combo4,   5,   40,  8,  -1,  16),
//                        sprite           stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_mirdane_combo5,  40,  8,  -1,   6,  15,  75,   0)
        .with_spd(5).with_teleport_sound(snd::sn_tp).with_turn(TurnAt::Teleport)
        .with_live(LiveFrom::Teleport).with_teleport_sprite(s_mirdane_combo4),
    step::teleport_strike(s_mirdane_combo6,  40, 10,   0,   6,  15, 130,   0)
        .with_spd(2).with_teleport_sound(snd::sn_tp).with_turn(TurnAt::Teleport)
        .with_live(LiveFrom::Teleport).with_teleport_sprite(s_mirdane_combo4)
        .with_dmg(combo_dmg::plus(30)),
};
// clang-format on

}  // namespace

constexpr FighterDef kMirdane{
    .number = 13,
    .spd = 8,
    .poses = {.stand = s_mirdane_stand,
              .move = s_mirdane_move,
              .jump = s_mirdane_jump,
              .fall = s_mirdane_fall,
              .charge = s_mirdane_charge,
              .airstand = s_mirdane_airstand,
              .airmove = s_mirdane_airmove,
              .shoot = s_mirdane_shoot,
              .block = s_mirdane_block,
              .dead = s_mirdane_dead},
    .lightning = s_ef_rayos_rosa,
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kMirdane) == '\0', "fighter 13's definition");

}  // namespace qv
