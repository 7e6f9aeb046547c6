// Fighter 26, zelbrin: five dash strikes whose chain window opens at frame 2 on the player's
// side, then a still shot of three times the blast damage; a yellow lightning overlay. Reached
// from fighter 18; back down with the player's W.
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
    {FormChange::Down, 18,      false},  // rathmoor
};

// The player's dashes open their window at 2 and end at 16; the shot leaves at 10 and the step
// ends at 25: 5 x 16 + 25 = 105 frames for the whole chain (the computer's dashes: 5 x 14).
constexpr std::array kChain{
//                     sprite             spd  stun   h    v  end
    step::dash(        s_zelbrin_combo1,    6,   20,  5,  -1,  15).with_window(2),
    step::dash(        s_zelbrin_combo2,    6,   20,  5,  -1,  15).with_window(2),
    step::dash(        s_zelbrin_combo3,    6,   20,  5,  -1,  15).with_window(2),
    step::dash(        s_zelbrin_combo4,    6,   20,  5,  -1,  15).with_window(2),
    step::dash(        s_zelbrin_combo5,    6,   40,  9,   0,  15).with_window(2)
        .with_effect(obj::o_ef_punch2),
//                     sprite            end
    step::special_shot(s_zelbrin_combo6,  15).with_first(10).with_dmg(combo_dmg::kZero)
        .with_stun(1).with_shot_anim(0.3)
        .with_blast({.sprite = s_zelbrin_bola2, .dmg_factor = 3}),
};

// The computer's dashes open their window at 5 and end two frames sooner.
constexpr SideChange kChanges[] = {
//   side             step  field          value
    {Side::Computer,   1,   Field::Window,  5},
    {Side::Computer,   1,   Field::End,    13},
    {Side::Computer,   2,   Field::Window,  5},
    {Side::Computer,   2,   Field::End,    13},
    {Side::Computer,   3,   Field::Window,  5},
    {Side::Computer,   3,   Field::End,    13},
    {Side::Computer,   4,   Field::Window,  5},
    {Side::Computer,   4,   Field::End,    13},
    {Side::Computer,   5,   Field::Window,  5},
    {Side::Computer,   5,   Field::End,    13},
};
// clang-format on

}  // namespace

constexpr FighterDef kZelbrin{
    .number = 26,
    .spd = 8,
    .poses = {.stand = s_zelbrin_stand,
              .move = s_zelbrin_move,
              .jump = s_zelbrin_jump,
              .fall = s_zelbrin_fall,
              .charge = s_zelbrin_charge,
              .airstand = s_zelbrin_airstand,
              .airmove = s_zelbrin_airmove,
              .shoot = s_zelbrin_shoot,
              .block = s_zelbrin_block,
              .dead = s_zelbrin_dead},
    .lightning = s_ef_rayos_amarillo,
    .transforms = kForms,
    .chain = kChain,
    .changes = kChanges,
};
static_assert(*fighter_def_problem(kZelbrin) == '\0', "fighter 26's definition");

}  // namespace qv
