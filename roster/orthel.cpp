// Fighter 15, orthel: two dash strikes, one that knocks down, and a volley of eight scattered
// blasts in front of the light wall; the middle form of the line 14, 15, 24. Only the player's
// twin changes form: up to fighter 24 at full energy, down to fighter 14 with W. It regains life
// in a fight, as fighter 14 does.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

// clang-format off
constexpr TransformRow kForms[] = {
//   change            fighter  full energy  player only
    {FormChange::Up,   24,      true,        true},  // xandor
    {FormChange::Down, 14,      false},              // nolvek
};

// Each dash starts at frame 1 and ends at 16; the volley shoots at 1, 4, ..., 22, finds no shot
// left at 25 and ends at 40: 3 x 16 + 40 = 88 frames for the whole chain.
constexpr std::array kChain{
//                  sprite            spd  stun   h    v  end
    step::dash(     s_orthel_combo1,    5,   20,  4,  -1,  15),
    step::dash(     s_orthel_combo2,    5,   20,  4,  -1,  15),
    step::dash(     s_orthel_combo3,    5,   45,  8,   5,  15),
//                  sprite         shots  every  end
    step::ki_volley(s_orthel_combo4,   8,     3,  15).with_stun(1)
        .with_blast({.sprite = s_orthel_bola2, .scatter_x = 16, .scatter_y = 26})
        .with_light_wall(s_xandor_lightwall),
};
// clang-format on

}  // namespace

constexpr FighterDef kOrthel{
    .number = 15,
    .spd = 8,
    .poses = {.stand = s_orthel_stand,
              .move = s_orthel_move,
              .jump = s_orthel_jump,
              .fall = s_orthel_fall,
              .charge = s_orthel_charge,
              .airstand = s_orthel_airstand,
              .airmove = s_orthel_airmove,
              .shoot = s_orthel_shoot,
              .block = s_orthel_block,
              .dead = s_orthel_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kOrthel) == '\0', "fighter 15's definition");

}  // namespace qv
