// Fighter 29, cyrell: five steps at 7 px per frame: three dash strikes, the third long and
// pushing hard, a teleport strike 96 px ahead that keeps its facing, and a blow straight down.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// Dashes of 17, 17 and 26 frames; the teleport strike jumps at 1, strikes live at 6 and ends at
// 22; the last dash takes 17: 17 + 17 + 26 + 22 + 17 = 99 frames.
// clang-format off
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_cyrell_combo1,    7,   20,  6,  -1,  16),
    step::dash(           s_cyrell_combo2,    7,   20,  6,   0,  16),
    step::dash(           s_cyrell_combo3,    7,   20, 10,  -1,  25),
//                        sprite            stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_cyrell_combo4,    20,  6,  -1,    5,  16,  96,   0).with_spd(7)
        .with_sounded_teleport().with_live(LiveFrom::Strike),
//                        sprite            spd  stun   h    v  end
    step::dash(           s_cyrell_combo5,    7,   40,  0,   9,  16),
};
// clang-format on

}  // namespace

constexpr FighterDef kCyrell{
    .number = 29,
    .spd = 8,
    .poses = {.stand = s_cyrell_stand,
              .move = s_cyrell_move,
              .jump = s_cyrell_jump,
              .fall = s_cyrell_fall,
              .charge = s_cyrell_charge,
              .airstand = s_cyrell_airstand,
              .airmove = s_cyrell_airmove,
              .shoot = s_cyrell_shoot,
              .block = s_cyrell_block,
              .dead = s_cyrell_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kCyrell) == '\0', "fighter 29's definition");

}  // namespace qv
