/*
 * Turns one frame of key states into position, speed, pose, energy and blasts for a main object.
 * Each run applies the flight rules while fly is 1 and the on-foot rules while it is 0, and both
 * draw on the same helpers for charging, blocking, firing and poses. Later steps overwrite the
 * pose that earlier ones chose, so the order of the tests decides what is shown. The combo and
 * cast starts stand apart: they hand the fighter over to another object.
 */
#include "core/fighter/movement.h"

#include <cmath>

#include "core/effects/dust.h"
#include "core/fighter/family.h"
#include "core/fighter/main_object.h"
#include "core/fighter/projectile.h"
#include "qv_sound_ids.h"

namespace qv {

// Movement keys are read as held and act every frame; Z, C, S and E are read as pressed, so one
// press acts once however long the key stays down.
FighterKeys FighterKeys::read(const InputState& in) {
  FighterKeys k;
  k.left = in.held(key::kLeft);
  k.right = in.held(key::kRight);
  k.up = in.held(key::kUp);
  k.up_released = in.released(key::kUp);
  k.up_pressed = in.pressed(key::kUp);
  k.down = in.held(key::kDown);
  k.x = in.held(key::kX);
  k.z = in.pressed(key::kZ);
  k.c = in.pressed(key::kC);
  k.a = in.held(key::kA);
  k.s = in.pressed(key::kS);
  k.e = in.pressed(key::kE);
  return k;
}

//                                             ahead  sound  restart  down  a-up  lands
const MovementStyle kPlayerMovement{16, true, false, false, true, true};
// The values are positional: both rows must follow the field order of MovementStyle, and two
// swapped bools would still compile.
const MovementStyle kComputerMovement{10, false, true, true, false, false};

namespace {

constexpr double kAnim = 0.3;       // every moving pose, frames per game frame
constexpr double kGravity = 0.5;    // px/frame² while nothing is below
constexpr double kMaxFall = 12;     // px/frame
constexpr double kJump = -12;       // px/frame, upward
constexpr int kFlyWindow = 12;      // frames after releasing up in which a press takes off
constexpr int kBlockHold = 2;       // frames the block outlasts the key
constexpr double kBlastCost = 5;    // energy
constexpr double kBlastAbove = 26;  // px above the origin
constexpr int kChargeSoundPriority = 1000;

// Lives for one run_movement call. It keeps references to the caller's object, keys and style, so
// it must not outlive them.
class Movement {
 public:
  Movement(MainObject& m, const FighterKeys& k, const MovementStyle& style)
      : m_(m), me_(m.self()), w_(m.world()), r_(m.record()), k_(k), style_(style) {}

  // A take-off inside on_foot() comes after the flight test, so the flight rules first run in the
  // next frame.
  int run(const std::function<void()>& after_flight_blast) {
    if (m_.fly == 1) flight(after_flight_blast);
    if (m_.fly == 0) on_foot();  // also in the frame of a landing from flight
    return blasts_;
  }

 private:
  bool free_at(double dx, double dy) { return w_.place_free(me_, me_.x + dx, me_.y + dy); }
  bool on_ground() { return !free_at(0, 1); }
  bool showing(double sprite) const { return me_.sprite_index == static_cast<SpriteId>(sprite); }
  // An unknown sprite gives 0, so at_last_frame() holds at once and a pose waiting for its end
  // cannot get stuck.
  double last_frame() const {
    const SpriteInfo* s = w_.sprites().find(me_.sprite_index);
    return s ? s->frames - 1 : 0;
  }
  bool at_last_frame() const { return std::floor(me_.image_index) >= last_frame(); }
  void show(double sprite) { me_.sprite_index = static_cast<SpriteId>(sprite); }
  void show(double sprite, double speed) {
    show(sprite);
    me_.image_speed = speed;
  }
  // Called every frame, this keeps a pose on frame 0, as block() does while A is held.
  void show_from_start(double sprite) {
    show(sprite, kAnim);
    me_.image_index = 0;
  }
  void hold_first_frame(double sprite) {
    show(sprite, 0);
    me_.image_index = 0;
  }
  bool a_allows_rest() const { return !style_.rest_pose_needs_a_up || !k_.a; }
  bool down_allows_foot() const { return !style_.foot_needs_down_up || !k_.down; }

  void flight(const std::function<void()>& after_blast) {
    const double spd = m_.spd;
    if (m_.move == 1) {
      // A step is taken whole or not at all. With left and right both held and room on both sides
      // the two steps cancel out, and the fighter ends up facing right.
      if (k_.left && free_at(-spd, 0)) {
        me_.x -= spd;
        m_.set_facing(-1);
        show(m_.sprairmove, kAnim);
      }
      if (k_.right && free_at(spd, 0)) {
        me_.x += spd;
        m_.set_facing(1);
        show(m_.sprairmove, kAnim);
      }
      if (k_.up && free_at(0, -spd)) {
        me_.y -= spd;
        hold_first_frame(m_.sprjump);
      }
      if (k_.down) {
        if (free_at(0, spd)) {
          me_.y += spd;
          hold_first_frame(m_.sprfall);
        } else if (style_.lands_on_down) {
          m_.fly = 0;  // landed: the on-foot rules run in this frame too
        }
      }
      // The shoot pose is left alone here so that it can play out; pose_fallbacks() ends it.
      if (!k_.x && a_allows_rest() && !k_.arrows() && !showing(m_.sprshoot))
        show(m_.sprairstand, kAnim);
      charge(k_.x && !k_.a && !k_.arrows() && !showing(m_.sprshoot));
      if (k_.a && !k_.x && !k_.arrows()) block();
      // Charging has already run, so with X held and C pressed, energy 4 can become 5 and pay for
      // a blast in the same frame.
      if (k_.c && !k_.a && r_.ki >= kBlastCost) fire_blast();
      // An empty std::function throws when called, hence the test.
      if (after_blast) after_blast();
    }
    pose_fallbacks();
  }

  void on_foot() {
    const double spd = m_.spd;
    // Measured before this frame's step, so a fighter who walks off an edge gets gravity one frame
    // later.
    me_.gravity = free_at(0, 1) ? kGravity : 0;
    if (me_.vspeed() > kMaxFall) me_.set_vspeed(kMaxFall);
    if (m_.move == 1) {
      if (k_.left && free_at(-spd, 0)) walk(-spd, -1);
      if (k_.right && free_at(spd, 0)) walk(spd, 1);
      if (k_.up && on_ground()) me_.set_vspeed(kJump);  // held up jumps again at each landing
      // Tested before the release below, so gofly must come from an earlier frame: release up,
      // then press it again.
      if (k_.up_pressed && m_.fly == 0 && m_.gofly == 1) {
        m_.fly = 1;  // take off where the fighter is
        // Also cancels the jump that the same press may have started just above. flight() moves by
        // position, so leftover speed would make the fighter drift.
        me_.set_vspeed(0);
        me_.gravity = 0;
      }
      if (k_.up_released && m_.fly == 0) {
        m_.gofly = 1;
        me_.set_timer(0, kFlyWindow);
      }
      const bool sideways = k_.left || k_.right;
      if (!k_.x && a_allows_rest() && !sideways && on_ground() && !showing(m_.sprshoot))
        show(m_.sprstand, kAnim);
      const bool charging = k_.x && !k_.a && !sideways && !k_.up && down_allows_foot() &&
                            on_ground() && !showing(m_.sprshoot);
      charge(charging);
      if (charging) raise_dust(w_, me_.x, me_.y, w_.cosmetic().choose({-1.0, 1.0}));
      // Must follow the rest pose: in the frame of a jump the ground is still below, so the stand
      // pose is set first and replaced here.
      rise_and_fall();
      if (k_.a && !k_.x && !sideways && !k_.up && down_allows_foot()) block();  // also mid-jump
      if (k_.c && !k_.a && r_.ki >= kBlastCost) fire_blast();
    }
    pose_fallbacks();
  }

  // One step sideways on foot; the dust flies off behind the fighter.
  void walk(double dx, double facing) {
    me_.x += dx;
    m_.set_facing(facing);
    if (on_ground()) {
      show(m_.sprmove);
      raise_dust(w_, me_.x, me_.y, -facing);
    }
    // In the air this restarts a jump or fall pose held at its end; rise_and_fall() stops it again
    // in the same frame.
    me_.image_speed = kAnim;
  }

  void rise_and_fall() {
    if (me_.vspeed() > 0 && !showing(m_.sprfall)) show_from_start(m_.sprfall);
    if (me_.vspeed() < 0 && !showing(m_.sprjump)) show_from_start(m_.sprjump);
    // Plays the pose once: with 4 frames it stays at index 3 instead of wrapping to 0.
    if ((showing(m_.sprfall) || showing(m_.sprjump)) && at_last_frame()) {
      me_.image_speed = 0;
      me_.image_index = last_frame();
    }
  }

  // Runs even while move is not 1. The dead pose comes last so that it overrides all others.
  void pose_fallbacks() {
    if ((showing(m_.sprcharge) && !k_.x) || (showing(m_.sprshoot) && at_last_frame()))
      show(m_.sprairstand);
    if (r_.hp <= 0) show(m_.sprdead);
  }

  void block() {
    show_from_start(m_.sprblock);
    m_.block = 1;
    me_.set_timer(1, kBlockHold);
  }

  // Callers pass false instead of skipping the call, because that is what stops the looping sound.
  void charge(bool charging) {
    if (charging) {
      if (style_.charge_pose_restarts)
        show_from_start(m_.sprcharge);
      else
        show(m_.sprcharge, kAnim);
      r_.ki += 1;
    }
    if (style_.charge_sound) charge_sound(charging);
  }

  // The looping sound doubles as the state: while it plays, neither sound is started again.
  void charge_sound(bool charging) {
    Audio& a = w_.audio();
    if (charging) {
      if (!a.is_sound_playing(snd::sn_charge_ki_2)) {
        a.play(snd::sn_charge_ki_1, kChargeSoundPriority, false);
        a.play(snd::sn_charge_ki_2, kChargeSoundPriority, true);
      }
    } else if (a.is_sound_playing(snd::sn_charge_ki_2)) {
      a.stop_sound(snd::sn_charge_ki_2);
    }
  }

  // Callers check the energy first. Facing -1 with blast_ahead 16 at (100, 200) starts the blast
  // at (84, 174).
  void fire_blast() {
    const double facing = m_.facing();
    qv::fire_blast(m_, {me_.x + facing * style_.blast_ahead, me_.y - kBlastAbove,
                        static_cast<SpriteId>(r_.bolaspr), r_.boladmg, r_.bolaspd, snd::sn_bola});
    show_from_start(m_.sprshoot);
    r_.ki -= kBlastCost;
    ++blasts_;
  }

  MainObject& m_;
  Instance& me_;
  World& w_;
  // Held by value, but its members are references, so spending r_.ki changes the shared state.
  SideRecord r_;  // the side's record: life, energy, blasts
  const FighterKeys& k_;
  const MovementStyle& style_;
  int blasts_ = 0;
};

}  // namespace

int run_movement(MainObject& m, const FighterKeys& keys, const MovementStyle& style,
                 const std::function<void()>& after_flight_blast) {
  return Movement(m, keys, style).run(after_flight_blast);
}

bool start_combo(MainObject& m) {
  return m.hand_over(static_cast<TypeId>(m.objcombo)) != nullptr;
}

bool start_cast(MainObject& m) {
  Instance& me = m.self();
  SideRecord r = m.record();
  // Energy equal to the cost is enough: 100 against 100 passes and leaves 0.
  if (!me.alive || r.ki < r.skill1cost) return false;
  // Until the cast state has its behaviour, the skill does nothing and costs nothing.
  const TypeId cast_type = m.rules().cast;
  if (!is_built(m.world().types(), cast_type)) return false;
  // Taken before the hand-over ends this object. A negative mask_index means the sprite itself is
  // the mask, so that sprite is passed on and the cast pose does not change the collision shape.
  const SpriteId mask = me.mask_index >= 0 ? me.mask_index : me.sprite_index;
  r.ki -= r.skill1cost;
  Instance* cast = m.hand_over(cast_type);
  if (!cast) return false;
  cast->sprite_index = static_cast<SpriteId>(r.sprcastskill1);
  cast->mask_index = mask;
  return true;
}

}  // namespace qv
