// Fighter 23, wexton: three dash strikes, the third a launcher; an instant teleport strike
// that winds up for 5 frames, then jumps 64 px ahead and 156 px up at double damage; and a
// volley of five fast blasts of its own.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// Dashes of 17, 17 and 21 frames; the teleport strike winds up at 1, jumps and dashes at 6 and
// ends at 22; the volley shoots at 15, 18, ... 27, finds none left at 30 and ends at 45:
// 17 + 17 + 21 + 22 + 45 = 122 frames.
// clang-format off
constexpr std::array kChain{
//                         sprite            spd  stun   h    v  end
    step::dash(            s_wexton_combo1,    5,   20,  4,  -1,  16),
    step::dash(            s_wexton_combo2,    5,   20,  4,  -1,  16),
    step::dash(            s_wexton_combo3,    5,   45,  6,  -6,  20),
//                         sprite            spd  stun   h    v  end   dx    dy
    step::instant_teleport(s_wexton_combo4,    5,   20,  6,  -1,  16,  64, -156)
        .with_windup(5).with_sounded_teleport().with_live(LiveFrom::Strike)
        .with_dmg(combo_dmg::kDouble).with_effect(obj::o_ef_punch2),
//                         sprite          shots  every  end
    step::ki_volley(       s_wexton_combo5,    5,     3,  15).with_first(15).with_stun(1)
        .with_blast({.sprite = s_wexton_bola2, .dmg_factor = 2, .spd_bonus = 3}),
};
// clang-format on

}  // namespace

constexpr FighterDef kWexton{
    .number = 23,
    .spd = 8,
    .poses = {.stand = s_wexton_stand,
              .move = s_wexton_move,
              .jump = s_wexton_jump,
              .fall = s_wexton_fall,
              .charge = s_wexton_charge,
              .airstand = s_wexton_airstand,
              .airmove = s_wexton_airmove,
              .shoot = s_wexton_shoot,
              .block = s_wexton_block,
              .dead = s_wexton_dead},
    .chain = kChain,
};
static_assert(*fighter_def_problem(kWexton) == '\0', "fighter 23's definition");

}  // namespace qv
