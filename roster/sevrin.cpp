// Fighter 19, sevrin: three dash strikes, a fourth with a long stun and a flat push, then a
// volley of six of its ordinary blasts.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// Each dash starts at frame 1 and ends at 17; the volley shoots at 1, 5, ... 21, finds none left
// at 25 and ends at 45: 4 x 17 + 45 = 113 frames.
// clang-format off
constexpr std::array kChain{
//             sprite            spd  stun   h    v  end
    step::dash(s_sevrin_combo1,    5,   20,  4,  -1,  16),
    step::dash(s_sevrin_combo2,    5,   20,  4,  -1,  16),
    step::dash(s_sevrin_combo3,    5,   20,  4,  -1,  16),
    step::dash(s_sevrin_combo4,    5,   40,  8,   0,  16),
//                  sprite          shots  every  end
    step::ki_volley(s_sevrin_combo5,    6,     4,  20).with_stun(1),
};
// clang-format on

}  // namespace

constexpr FighterDef kSevrin{
    .number = 19,
    .spd = 7,
    .poses = {.stand = s_sevrin_stand,
              .move = s_sevrin_move,
              .jump = s_sevrin_jump,
              .fall = s_sevrin_fall,
              .charge = s_sevrin_charge,
              .airstand = s_sevrin_airstand,
              .airmove = s_sevrin_airmove,
              .shoot = s_sevrin_shoot,
              .block = s_sevrin_block,
              .dead = s_sevrin_dead},
    .chain = kChain,
};
static_assert(*fighter_def_problem(kSevrin) == '\0', "fighter 19's definition");

}  // namespace qv
