// Fighter 12, lorvish: two dash strikes, a teleport strike that jumps 70 px, turns about and
// dashes back, two more dash strikes (the second driving the victim down) and a special shot
// of ten times the blast damage; the lower form of fighter 13.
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
    {FormChange::Up,   13,      true},  // mirdane
};

// Steps 1, 2 and 4 end at frame 17 (the computer's at 13), the teleport strike jumps at 1,
// strikes at 7 and ends at 19, step 5 ends at 26 and the shot at 21: 117 frames for the
// player's whole chain, 105 for the computer's.
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_lorvish_combo1,   5,   20,  4,  -1,  16),
    step::dash(           s_lorvish_combo2,   5,   20,  4,  -1,  16),
//                        sprite           stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_lorvish_combo3,  20,  4,  -1,   6,  12,  70,   0)
        .with_spd(5).with_teleport_sound(snd::sn_tp).with_turn(TurnAt::Teleport)
        .with_live(LiveFrom::Teleport).with_strike_sprite_kept(s_lorvish_combo3),
//                        sprite            spd  stun   h    v  end
    step::dash(           s_lorvish_combo4,   5,   20,  4,  -1,  16),
    step::dash(           s_lorvish_combo5,   5,   20,  5,   8,  25).with_effect(obj::o_ef_punch2),
//                        sprite           end
    step::special_shot(   s_lorvish_combo6, 20)
        .with_blast({.sprite = s_lorvish_bola2, .dmg_factor = 10, .sound = snd::sn_skill_3}),
};

// The computer's plain dashes before the last are four frames shorter.
constexpr SideChange kChanges[] = {
//   side             step  field        value
    {Side::Computer,   1,   Field::End,  12},
    {Side::Computer,   2,   Field::End,  12},
    {Side::Computer,   4,   Field::End,  12},
};
// clang-format on

}  // namespace

constexpr FighterDef kLorvish{
    .number = 12,
    .spd = 7,
    .poses = {.stand = s_lorvish_stand,
              .move = s_lorvish_move,
              .jump = s_lorvish_jump,
              .fall = s_lorvish_fall,
              .charge = s_lorvish_charge,
              .airstand = s_lorvish_airstand,
              .airmove = s_lorvish_airmove,
              .shoot = s_lorvish_shoot,
              .block = s_lorvish_block,
              .dead = s_lorvish_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
    .changes = kChanges,
};
static_assert(*fighter_def_problem(kLorvish) == '\0', "fighter 12's definition");

}  // namespace qv
