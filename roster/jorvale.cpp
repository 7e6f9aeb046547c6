// Fighter 10, jorvale: three dash strikes, the last 30 above the record with the heavy impact;
// yellow lightning; the upper form of fighter 20, back down with the player's W.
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
    {FormChange::Down, 20,      false},  // tolvard
};

// The dashes end at frames 16, 15 and 31 (the computer's first at 15): 62 frames for the
// player's whole chain, 61 for the computer's.
constexpr std::array kChain{
//             sprite             spd  stun   h    v  end
    step::dash(s_jorvale_combo1,    5,   25,  4,  -1,  15),
    step::dash(s_jorvale_combo2,    5,   25,  4,  -1,  14),
    step::dash(s_jorvale_combo3,    5,   45, 10,  -1,  30)
        .with_dmg(combo_dmg::plus(30)).with_effect(obj::o_ef_punch2),
};

constexpr SideChange kChanges[] = {
//   side             step  field        value
    {Side::Computer,   1,   Field::End,  14},
};
// clang-format on

}  // namespace

constexpr FighterDef kJorvale{
    .number = 10,
    .spd = 7,
    .poses = {.stand = s_jorvale_stand,
              .move = s_jorvale_move,
              .jump = s_jorvale_jump,
              .fall = s_jorvale_fall,
              .charge = s_jorvale_charge,
              .airstand = s_jorvale_airstand,
              .airmove = s_jorvale_airmove,
              .shoot = s_jorvale_shoot,
              .block = s_jorvale_block,
              .dead = s_jorvale_dead},
    .lightning = s_ef_rayos_amarillo,
    .transforms = kForms,
    .chain = kChain,
    .changes = kChanges,
};
static_assert(*fighter_def_problem(kJorvale) == '\0', "fighter 10's definition");

}  // namespace qv
