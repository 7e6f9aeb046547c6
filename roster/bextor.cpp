// Fighter 28, bextor: an intro before its main object; three dash strikes, the third a
// launcher, and a teleport strike 70 px ahead and 120 px up that turns, is live at once and
// drives the victim down at double damage.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// Dashes of 17 frames; the teleport strike jumps, turns and is live at 1, dashes back at 5 and
// ends at 21: 3 x 17 + 21 = 72 frames.
// clang-format off
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_bextor_combo1,    5,   20,  4,   0,  16),
    step::dash(           s_bextor_combo2,    5,   20,  4,  -1,  16),
    step::dash(           s_bextor_combo3,    5,   20,  1,  -8,  16),
//                        sprite            stun   h    v  wait  end   dx    dy
    step::teleport_strike(s_bextor_combo4,    30,  4,  10,    4,  16,  70, -120).with_spd(4)
        .with_sounded_teleport().with_turn(TurnAt::Teleport).with_live(LiveFrom::Teleport)
        .with_dmg(combo_dmg::kDouble).with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kBextor{
    .number = 28,
    .spd = 8,
    .poses = {.stand = s_bextor_stand,
              .move = s_bextor_move,
              .jump = s_bextor_jump,
              .fall = s_bextor_fall,
              .charge = s_bextor_charge,
              .airstand = s_bextor_airstand,
              .airmove = s_bextor_airmove,
              .shoot = s_bextor_shoot,
              .block = s_bextor_block,
              .dead = s_bextor_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .chain = kChain,
    .intro = {.sprite = s_bextor_intro},
};
static_assert(*fighter_def_problem(kBextor) == '\0', "fighter 28's definition");

}  // namespace qv
