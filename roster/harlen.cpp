// Fighter 34, harlen: three dash strikes, a standing volley of six blasts in the middle of the
// chain and a teleport strike 96 px ahead, live from the jump; a blue lightning overlay. The
// volley is never a live attack, so the computer's chain, which goes on only after a spent
// strike, always ends with it.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "core/fighter/combo_step.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

constexpr int kVolleyEnd = 1;  // the volley's timer that the empty firing arms for its end

// After each firing: the empty one rests the volley on its first picture.
void rest_when_empty(ComboStep& step) {
  if (step.self().timer(kVolleyEnd) > 0) step.self().image_index = 0;
}

// The volley's animation loops at 0.3 while it fires, then rests on its first picture.
constexpr ComboStepRow looping_while_firing(ComboStepRow r) {
  r.loop_anim = 0.3;
  r.empty_anim = 0;
  return r.with_own(rest_when_empty);
}

// clang-format off
constexpr TransformRow kForms[] = {
//   change            fighter  full energy
    {FormChange::Up,   35,      true},   // ilvane
    {FormChange::Down, 33,      false},  // gorvath
};

// Dashes of 16, 16 and 21 frames; the volley fires at 1, 6, ..., 26 and ends at 46; the
// teleport strike jumps live at 1, dashes at 6 and ends at 21: 16 + 16 + 21 + 46 + 21 = 120.
constexpr std::array kChain{
//                        sprite            spd  stun   h    v  end
    step::dash(           s_harlen_combo1,    5,   20,  4,   0,  15),
    step::dash(           s_harlen_combo2,    5,   20,  4,   0,  15),
    step::dash(           s_harlen_combo3,    5,   45, 10,   0,  20).with_effect(obj::o_ef_punch2),
//                        sprite          shots  every  end
    looping_while_firing(
    step::ki_volley(      s_harlen_combo4,    6,     5,  15).with_stun(1).with_shot_anim(0.3)),
//                        sprite            stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_harlen_combo5,    20,  4,   0,    5,  15,  96,   0).with_spd(5)
        .with_sounded_teleport(0.3).with_live(LiveFrom::Teleport),
};
// clang-format on

}  // namespace

constexpr FighterDef kHarlen{
    .number = 34,
    .spd = 7,
    .poses = {.stand = s_harlen_stand,
              .move = s_harlen_move,
              .jump = s_harlen_jump,
              .fall = s_harlen_fall,
              .charge = s_harlen_charge,
              .airstand = s_harlen_airstand,
              .airmove = s_harlen_airmove,
              .shoot = s_harlen_shoot,
              .block = s_harlen_block,
              .dead = s_harlen_dead},
    .lightning = s_ef_rayos_azul,
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kHarlen) == '\0', "fighter 34's definition");

}  // namespace qv
