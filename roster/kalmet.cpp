// Fighter 11, kalmet: three dash strikes and a volley that first rises 96 px and then fires
// three blasts of twice the blast damage; the upper form of fighter 6, and a regenerating
// fighter.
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
    {FormChange::Down,  6,      false},  // fenwold
};

// The dashes end at frames 16, 16 and 26 (the computer's first two at 13); the volley rises
// at 1, shoots at 11, 15 and 19 and ends at 43: 101 frames for the player's whole chain, 95
// for the computer's.
constexpr std::array kChain{
//                  sprite            spd  stun   h    v  end
    step::dash(     s_kalmet_combo1,    5,   20,  4,  -1,  15),
    step::dash(     s_kalmet_combo2,    5,   20,  4,  -1,  15),
    step::dash(     s_kalmet_combo3,    5,   40,  7,  -4,  25),
//                  sprite          shots  every  end
    step::ki_volley(s_kalmet_combo4,    3,     4,  20)
        .with_teleport_first(0, -96, 10).with_teleport_sound(snd::sn_tp)
        .with_fire_sprite(s_kalmet_combo4).with_blast({.dmg_factor = 2}),
};

// The computer's first two dashes are three frames shorter.
constexpr SideChange kChanges[] = {
//   side             step  field        value
    {Side::Computer,   1,   Field::End,  12},
    {Side::Computer,   2,   Field::End,  12},
};
// clang-format on

}  // namespace

constexpr FighterDef kKalmet{
    .number = 11,
    .spd = 8,
    .poses = {.stand = s_kalmet_stand,
              .move = s_kalmet_move,
              .jump = s_kalmet_jump,
              .fall = s_kalmet_fall,
              .charge = s_kalmet_charge,
              .airstand = s_kalmet_airstand,
              .airmove = s_kalmet_airmove,
              .shoot = s_kalmet_shoot,
              .block = s_kalmet_block,
              .dead = s_kalmet_dead},
    .transforms = kForms,
    .chain = kChain,
    .changes = kChanges,
};
static_assert(*fighter_def_problem(kKalmet) == '\0', "fighter 11's definition");

}  // namespace qv
