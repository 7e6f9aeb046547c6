// Fighter 1, arvel: three restarting dash strikes and a teleport strike.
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
    {FormChange::Up,   37,      true},   // korlin
    {FormChange::Down, 36,      false},  // jasmor
};

// Each step dashes at frame 1 and opens its window at frame 5; the teleport strike vanishes
// 120 px ahead and hits where it lands: 16 + 16 + 19 + 21 frames for the whole chain.
constexpr std::array kChain{
//                        sprite          spd  stun   h    v  end
    step::restarting_dash(s_arvel_combo1,   6,   35,  5,   0,  15),
    step::restarting_dash(s_arvel_combo2,   6,   35,  5,  -2,  15),
    step::restarting_dash(s_arvel_combo3,   7,   35,  8,   0,  18),
//                        sprite          stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_arvel_combo4,   60,  9,   0,   5,  15, 120,   0)
        .with_effect(obj::o_ef_punch2).with_teleport_sound(snd::sn_tp).with_strike_sprite(s_arvel_combo3),
};

// The player's last strike adds 50 to the record's damage; the computer's does not.
constexpr SideChange kChanges[] = {
//   side          step  field           value
    {Side::Player,  4,   Field::DmgAdd,  50},
};
// clang-format on

}  // namespace

constexpr FighterDef kArvel{
    .number = 1,
    .spd = 8,
    .poses = {.stand = s_arvel_stand,
              .move = s_arvel_move,
              .jump = s_arvel_jump,
              .fall = s_arvel_fall,
              .charge = s_arvel_charge,
              .airstand = s_arvel_airstand,
              .airmove = s_arvel_airmove,
              .shoot = s_arvel_shoot,
              .block = s_arvel_block,
              .dead = s_arvel_dead},
    .computer_template = MainTemplate::AirIdleComputer,
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
    .changes = kChanges,
};
static_assert(*fighter_def_problem(kArvel) == '\0', "fighter 1's definition");

}  // namespace qv
