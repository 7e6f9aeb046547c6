// Fighter 24, xandor: eight steps, four dash strikes, an instant teleport strike 80 px ahead
// that turns and strikes back, two dash strikes and a scattered volley in front of the light
// wall, so a whole chain ends facing the other way. Its poses have a second set for facing
// left. Reached from fighter 15 by the player's Q; back down with W.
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
    {FormChange::Down, 15,      false},  // orthel
};

// Each dash starts at frame 1 and ends at 16; the instant teleport strike jumps, turns and
// dashes back at 1 and ends at 21; the volley shoots at 1, 4, ..., 22 and ends at 40:
// 4 x 16 + 21 + 2 x 16 + 40 = 157 frames for the whole chain.
constexpr std::array kChain{
//                         sprite           spd  stun   h    v  end
    step::dash(            s_xandor_combo1,   5,   20,  4,  -1,  15),
    step::dash(            s_xandor_combo2,   5,   20,  4,  -1,  15),
    step::dash(            s_xandor_combo3,   5,   20,  4,  -1,  15),
    step::dash(            s_xandor_combo4,   5,   40,  8,   0,  15),
//                         sprite           spd  stun   h    v  end   dx   dy
    step::instant_teleport(s_xandor_combo5,   5,   35,  4,  -1,  20,  80,   0)
        .with_sounded_teleport().with_turn(TurnAt::Teleport),
//                         sprite           spd  stun   h    v  end
    step::dash(            s_xandor_combo6,   5,   25,  4,  -1,  15),
    step::dash(            s_xandor_combo7,   5,   45,  7,   0,  15),
//                         sprite         shots  every  end
    step::ki_volley(       s_xandor_combo8,   8,     3,  15).with_stun(1)
        .with_blast({.sprite = s_xandor_bola2, .scatter_x = 16, .scatter_y = 26})
        .with_light_wall(s_xandor_lightwall),
};
// clang-format on

}  // namespace

constexpr FighterDef kXandor{
    .number = 24,
    .spd = 8,
    .poses = {.stand = s_xandor_stand_r,
              .move = s_xandor_move_r,
              .jump = s_xandor_jump_r,
              .fall = s_xandor_fall_r,
              .charge = s_xandor_charge_r,
              .airstand = s_xandor_airstand_r,
              .airmove = s_xandor_airmove_r,
              .shoot = s_xandor_shoot_r,
              .block = s_xandor_block_r,
              .dead = s_xandor_dead},
    .left_poses = PoseSprites{.stand = s_xandor_stand_l,
                              .move = s_xandor_move_l,
                              .jump = s_xandor_jump_l,
                              .fall = s_xandor_fall_l,
                              .charge = s_xandor_charge_l,
                              .airstand = s_xandor_airstand_l,
                              .airmove = s_xandor_airmove_l,
                              .shoot = s_xandor_shoot_l,
                              .block = s_xandor_block_l,
                              .dead = s_xandor_dead},
    .transforms = kForms,
    .chain = kChain,
};
static_assert(*fighter_def_problem(kXandor) == '\0', "fighter 24's definition");

}  // namespace qv
