// Fighter 25, yesmar: three dash strikes and a fast finisher at twice the record's damage
// without knock-back; blue lightning; the upper form of fighter 8, back down with the player's W.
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
    {FormChange::Down,  8,      false},  // hesmond
};

// The dashes end at frames 13, 14, 15 (the computer's all at 13) and 21: 63 frames for the
// player's whole chain, 60 for the computer's.
constexpr std::array kChain{
//             sprite            spd  stun   h    v  end
    step::dash(s_yesmar_combo1,    5,   20,  4,  -1,  12),
    step::dash(s_yesmar_combo2,    5,   20,  4,  -1,  13),
    step::dash(s_yesmar_combo3,    5,   20,  4,  -1,  14),
    step::dash(s_yesmar_combo4,   10,   20,  0,   0,  20)
        .with_dmg(combo_dmg::kDouble).with_effect(obj::o_ef_punch2),
};

constexpr SideChange kChanges[] = {
//   side             step  field        value
    {Side::Computer,   2,   Field::End,  12},
    {Side::Computer,   3,   Field::End,  12},
};
// clang-format on

}  // namespace

constexpr FighterDef kYesmar{
    .number = 25,
    .spd = 8,
    .poses = {.stand = s_yesmar_stand,
              .move = s_yesmar_move,
              .jump = s_yesmar_jump,
              .fall = s_yesmar_fall,
              .charge = s_yesmar_charge,
              .airstand = s_yesmar_airstand,
              .airmove = s_yesmar_airmove,
              .shoot = s_yesmar_shoot,
              .block = s_yesmar_block,
              .dead = s_yesmar_dead},
    .lightning = s_ef_rayos_azul,
    .transforms = kForms,
    .chain = kChain,
    .changes = kChanges,
};
static_assert(*fighter_def_problem(kYesmar) == '\0', "fighter 25's definition");

}  // namespace qv
