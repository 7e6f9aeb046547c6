// Fighter 3, corvane: four dash strikes, the last 30 above the record and driving the victim
// down; the upper form of fighter 21, back down with the player's W.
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
    {FormChange::Down, 21,      false},  // ulmark
};

// Each dash starts at frame 1 and ends at 16: 4 x 16 = 64 frames for the whole chain.
constexpr std::array kChain{
//             sprite             spd  stun   h    v  end
    step::dash(s_corvane_combo1,    5,   30,  4,  -1,  15),
    step::dash(s_corvane_combo2,    5,   30,  4,   0,  15),
    step::dash(s_corvane_combo3,    5,   30,  4,  -1,  15),
    step::dash(s_corvane_combo4,    5,   60,  1,  10,  15).with_dmg(combo_dmg::plus(30)),
};
// clang-format on

}  // namespace

constexpr FighterDef kCorvane{
    .number = 3,
    .spd = 8,
    .poses = {.stand = s_corvane_stand,
              .move = s_corvane_move,
              .jump = s_corvane_jump,
              .fall = s_corvane_fall,
              .charge = s_corvane_charge,
              .airstand = s_corvane_airstand,
              .airmove = s_corvane_airmove,
              .shoot = s_corvane_shoot,
              .block = s_corvane_block,
              .dead = s_corvane_dead},
    .computer_template = MainTemplate::AirIdleComputer,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kCorvane) == '\0', "fighter 3's definition");

}  // namespace qv
