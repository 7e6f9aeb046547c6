// Fighter 35, ilvane: three dash strikes, two teleport strikes that jump 48 px ahead and 100 px
// up, turn about and dash back, and a closing volley of nine shots whose eighth is a heavy one;
// a blue lightning overlay.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// The volley plays at the default speed until its first loop, then loops at 0.3 while it
// fires; the empty firing stops the picture where it is. Its eighth shot, after which one is
// left, is the heavy one: five times the damage at half the speed.
constexpr ComboStepRow with_heavy_eighth(ComboStepRow r) {
  r.loop_anim = 0.3;
  r.empty_anim = 0;
  r.own_shot_left = 1;
  r.own_shot = {.sprite = s_ilvane_bola2, .dmg_factor = 5, .spd_factor = 0.5};
  return r;
}

// clang-format off
constexpr TransformRow kForms[] = {
//   change            fighter  full energy
    {FormChange::Up,   32,      true},   // falmor
    {FormChange::Down, 34,      false},  // harlen
};

// Dashes of 16, 16 and 21 frames; the teleport strikes jump live and turn at 1, dash back at 6
// and end at 21; the volley fires from 10 every 3 frames, finds none left at 37 and ends at 57:
// 16 + 16 + 21 + 21 + 21 + 57 = 152 frames.
constexpr std::array kChain{
//                        sprite           spd  stun   h    v  end
    step::dash(           s_ilvane_combo1,   5,   20,  4,  -1,  15),
    step::dash(           s_ilvane_combo2,   5,   20,  4,  -1,  15),
    step::dash(           s_ilvane_combo3,   4,   50,  1,  -8,  20).with_effect(obj::o_ef_punch2),
//                        sprite           stun   h    v  wait  end   dx    dy
    step::teleport_strike(s_ilvane_combo4,   20,  1,  -8,    5,  15,  48, -100).with_spd(4)
        .with_sounded_teleport(0.3).with_turn(TurnAt::Teleport).with_live(LiveFrom::Teleport)
        .with_effect(obj::o_ef_punch2),
    step::teleport_strike(s_ilvane_combo5,   50,  8,   0,    5,  15,  48, -100).with_spd(4)
        .with_sounded_teleport(0.3).with_turn(TurnAt::Teleport).with_live(LiveFrom::Teleport)
        .with_effect(obj::o_ef_punch2),
//                        sprite         shots  every  end
    with_heavy_eighth(
    step::ki_volley(      s_ilvane_combo6,   9,     3,  20).with_first(10).with_stun(1)),
};

// The computer's second teleport strike stuns for 20 frames, not 50.
constexpr SideChange kChanges[] = {
//   side             step  field                 value
    {Side::Computer,   5,   Field::CooldownOther,  20},
};
// clang-format on

}  // namespace

constexpr FighterDef kIlvane{
    .number = 35,
    .spd = 7.5,
    .poses = {.stand = s_ilvane_stand,
              .move = s_ilvane_move,
              .jump = s_ilvane_jump,
              .fall = s_ilvane_fall,
              .charge = s_ilvane_charge,
              .airstand = s_ilvane_airstand,
              .airmove = s_ilvane_airmove,
              .shoot = s_ilvane_shoot,
              .block = s_ilvane_block,
              .dead = s_ilvane_dead},
    .lightning = s_ef_rayos_azul,
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
    .changes = kChanges,
};
static_assert(*fighter_def_problem(kIlvane) == '\0', "fighter 35's definition");

}  // namespace qv
