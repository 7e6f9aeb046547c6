// Fighter 27, aldmoor: an intro before its main object; four dash strikes, a teleport strike
// that jumps 125 px ahead, turns and loops a live strike picture back, and a delayed fast shot.
#include <array>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "core/fighter/combo_step.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

constexpr double kLoopAnim = 0.3;
constexpr double kLoopSpd = 6;  // px per frame along the facing once the loop picture shows

// The fifth step strikes at the speed it has, 0 until its loop picture shows.
void dash_at_strike(ComboStep& step) {
  step.self().set_hspeed(step.facing() * step.spd);
}

// Once the fifth step's own picture has played out, its loop picture takes over from frame 0,
// dashing and live again; on the last frame of each later loop it restarts and is live again,
// so every loop can land.
void loop_picture_on_last_frame(ComboStep& step) {
  Instance& me = step.self();
  const auto live_again = [&] {
    me.image_speed = kLoopAnim;
    me.image_index = 0;
    step.hurtother = 1;
    step.hit = 0;
  };
  if (me.sprite_index == s_aldmoor_combo5a && step.on_last_frame()) {
    me.sprite_index = s_aldmoor_combo5b;
    step.spd = kLoopSpd;
    me.set_hspeed(step.facing() * step.spd);
    live_again();
  }
  if (me.sprite_index == s_aldmoor_combo5b && step.on_last_frame()) live_again();
}

// Dashes of 17 frames; the teleport strike jumps and turns at 1, sets the dash at 7 (0 until its
// first picture has played out, 6 after) and ends at 47; the shot leaves at 16 and the step ends
// at 32: 4 x 17 + 47 + 32 = 147 frames.
// clang-format off
constexpr std::array kChain{
//                        sprite             spd  stun   h    v  end
    step::dash(           s_aldmoor_combo1,    5,   20,  4,  -1,  16),
    step::dash(           s_aldmoor_combo2,    5,   20,  4,  -1,  16),
    step::dash(           s_aldmoor_combo3,    5,   20,  4,  -1,  16),
    step::dash(           s_aldmoor_combo4,    6,   40,  7,   0,  16).with_effect(obj::o_ef_punch2),
//                        sprite             stun   h    v  wait  end   dx   dy
    step::teleport_strike(s_aldmoor_combo5a,   35,  5,  -1,    6,  40, 125,   0)
        .with_sounded_teleport(0.3).with_teleport_sound(snd::sn_tp).with_turn(TurnAt::Teleport)
        .with_strike_anim(std::nullopt).with_live(LiveFrom::Never)
        .with_own(dash_at_strike, 1).with_after_combo(loop_picture_on_last_frame),
//                        sprite            end
    step::special_shot(   s_aldmoor_combo6,  16).with_first(16).with_stun(1)
        .with_dmg(combo_dmg::kZero)
        .with_blast({.sprite = s_aldmoor_bola2, .dmg_factor = 3, .spd_bonus = 3,
                     .sound = snd::sn_skill_3}),
};
// clang-format on

}  // namespace

constexpr FighterDef kAldmoor{
    .number = 27,
    .spd = 8,
    .poses = {.stand = s_aldmoor_stand,
              .move = s_aldmoor_move,
              .jump = s_aldmoor_jump,
              .fall = s_aldmoor_fall,
              .charge = s_aldmoor_charge,
              .airstand = s_aldmoor_airstand,
              .airmove = s_aldmoor_airmove,
              .shoot = s_aldmoor_shoot,
              .block = s_aldmoor_block,
              .dead = s_aldmoor_dead},
    .flying_contact = FlyingSolidContact::StopAllMotion,
    .chain = kChain,
    .intro = {.sprite = s_aldmoor_intro},
};
static_assert(*fighter_def_problem(kAldmoor) == '\0', "fighter 27's definition");

}  // namespace qv
