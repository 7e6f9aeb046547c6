// Fighter 5, elkor: a slow dash strike, then two teleport strikes that jump ahead with sn_tp,
// turn about and strike where they land, live from their creation and never dashing.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// The dash ends at frame 21; the teleport strikes jump at 1, strike at 11 and 16 and end at 21
// and 46: 21 + 21 + 46 = 88 frames for the whole chain. A strike swaps its picture and goes on
// from the frame shown.
// clang-format off
constexpr std::array kChain{
//                        sprite           spd  stun   h    v  end
    step::dash(           s_elkor_combo1,    4,   30,  6,   0,  20),
//                        sprite           stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_elkor_combo1,    30,  6,   0,   10,  10,  96,   0)
        .with_teleport_sound(snd::sn_tp).with_turn(TurnAt::Teleport)
        .with_strike_sprite_kept(s_elkor_combo2),
    step::teleport_strike(s_elkor_combo2,    50,  2,   9,   15,  30, 125,   0)
        .with_teleport_sound(snd::sn_tp).with_turn(TurnAt::Teleport)
        .with_strike_sprite_kept(s_elkor_combo3).with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kElkor{
    .number = 5,
    .spd = 8,
    .poses = {.stand = s_elkor_stand,
              .move = s_elkor_move,
              .jump = s_elkor_jump,
              .fall = s_elkor_fall,
              .charge = s_elkor_charge,
              .airstand = s_elkor_airstand,
              .airmove = s_elkor_airmove,
              .shoot = s_elkor_shoot,
              .block = s_elkor_block,
              .dead = s_elkor_dead},
    .chain = kChain,
};
static_assert(*fighter_def_problem(kElkor) == '\0', "fighter 5's definition");

}  // namespace qv
