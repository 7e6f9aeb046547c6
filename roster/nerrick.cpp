// Fighter 40, nerrick, also the boss of the online event: three dash strikes and a teleport
// strike 64 px ahead, live from the jump; a green lightning overlay.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// Dashes of 16 frames; the teleport strike jumps live at 1, dashes at 6 and ends at 21:
// 3 x 16 + 21 = 69 frames.
// clang-format off
constexpr std::array kChain{
//                        sprite             spd  stun   h    v  end
    step::dash(           s_nerrick_combo1,    5,   25,  4,  -1,  15),
    step::dash(           s_nerrick_combo2,    5,   25,  4,  -1,  15),
    step::dash(           s_nerrick_combo3,    5,   40,  8,  -1,  15).with_effect(obj::o_ef_punch2),
//                        sprite             stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_nerrick_combo4,    40,  8,  -1,    5,  15,  64,   0).with_spd(6)
        .with_sounded_teleport(0.3).with_live(LiveFrom::Teleport)
        .with_effect(obj::o_ef_punch2),
};
// clang-format on

}  // namespace

constexpr FighterDef kNerrick{
    .number = 40,
    .spd = 8,
    .poses = {.stand = s_nerrick_stand,
              .move = s_nerrick_move,
              .jump = s_nerrick_jump,
              .fall = s_nerrick_fall,
              .charge = s_nerrick_charge,
              .airstand = s_nerrick_airstand,
              .airmove = s_nerrick_airmove,
              .shoot = s_nerrick_shoot,
              .block = s_nerrick_block,
              .dead = s_nerrick_dead},
    .lightning = s_ef_rayos_verde,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kNerrick) == '\0', "fighter 40's definition");

}  // namespace qv
