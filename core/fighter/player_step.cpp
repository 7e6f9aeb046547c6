#include "core/fighter/player_step.h"

#include <cmath>

#include "core/effects/dust.h"
#include "core/fighter/family.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/main_object.h"
#include "core/fighter/projectile.h"
#include "core/save_file.h"

namespace qv {

PlayerKeys PlayerKeys::read(const InputState& in) {
  PlayerKeys k{};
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

namespace {

constexpr double kAnim = 0.3;       // every moving pose, frames per game frame
constexpr double kGravity = 0.5;    // px/frame² while nothing is below
constexpr double kMaxFall = 12;     // px/frame
constexpr double kJump = -12;       // px/frame, upward
constexpr int kFlyWindow = 12;      // frames after releasing up in which a press takes off
constexpr int kBlockHold = 2;       // frames the block outlasts the key
constexpr double kBlastCost = 5;    // energy
constexpr double kBlastAhead = 16;  // px in front of the origin
constexpr double kBlastAbove = 26;  // px above the origin
constexpr int kChargeSoundPriority = 1000;

class PlayerStep {
 public:
  explicit PlayerStep(MainObject& m)
      : m_(m),
        me_(m.self()),
        w_(m.world()),
        g_(m.g()),
        r_(m.record()),
        k_(PlayerKeys::read(w_.input())) {}

  void run() {
    if (m_.fly == 1) flight();
    if (m_.fly == 0) on_foot();  // also in the frame of a landing from flight
    if (k_.z && m_.move == 1) m_.hand_over(static_cast<TypeId>(m_.objcombo));
    start_cast();  // a hand-over above has ended the object: no second one
    use_item();    // no hand-over: it happens alongside either
  }

 private:
  bool free_at(double dx, double dy) { return w_.place_free(me_, me_.x + dx, me_.y + dy); }
  bool on_ground() { return !free_at(0, 1); }
  bool showing(double sprite) const { return me_.sprite_index == static_cast<SpriteId>(sprite); }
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
  void show_from_start(double sprite) {
    show(sprite, kAnim);
    me_.image_index = 0;
  }
  void hold_first_frame(double sprite) {
    show(sprite, 0);
    me_.image_index = 0;
  }

  void flight() {
    const double spd = m_.spd;
    if (m_.move == 1) {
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
        } else {
          m_.fly = 0;  // landed: the on-foot rules run in this frame too
        }
      }
      if (!k_.x && !k_.a && !k_.arrows() && !showing(m_.sprshoot)) show(m_.sprairstand, kAnim);
      const bool charging = k_.x && !k_.a && !k_.arrows() && !showing(m_.sprshoot);
      if (charging) {
        show(m_.sprcharge, kAnim);
        r_.ki += 1;
      }
      charge_sound(charging);
      if (k_.a && !k_.x && !k_.arrows()) block();
      if (k_.c && !k_.a && r_.ki >= kBlastCost) fire_blast();
    }
    pose_fallbacks();
  }

  void on_foot() {
    const double spd = m_.spd;
    me_.gravity = free_at(0, 1) ? kGravity : 0;
    if (me_.vspeed() > kMaxFall) me_.set_vspeed(kMaxFall);
    if (m_.move == 1) {
      if (k_.left && free_at(-spd, 0)) walk(-spd, -1);
      if (k_.right && free_at(spd, 0)) walk(spd, 1);
      if (k_.up && on_ground()) me_.set_vspeed(kJump);  // held up jumps again at each landing
      if (k_.up_pressed && m_.fly == 0 && m_.gofly == 1) {
        m_.fly = 1;  // take off where the fighter is
        me_.set_vspeed(0);
        me_.gravity = 0;
      }
      if (k_.up_released && m_.fly == 0) {
        m_.gofly = 1;
        me_.set_timer(0, kFlyWindow);
      }
      const bool sideways = k_.left || k_.right;
      if (!k_.x && !k_.a && !sideways && on_ground() && !showing(m_.sprshoot))
        show(m_.sprstand, kAnim);
      const bool charging =
          k_.x && !k_.a && !sideways && !k_.up && on_ground() && !showing(m_.sprshoot);
      if (charging) {
        show(m_.sprcharge, kAnim);
        r_.ki += 1;
      }
      charge_sound(charging);
      if (charging) raise_dust(w_, me_.x, me_.y, w_.cosmetic().choose({-1.0, 1.0}));
      rise_and_fall();
      if (k_.a && !k_.x && !sideways && !k_.up) block();  // also in mid-jump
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
    me_.image_speed = kAnim;
  }

  void rise_and_fall() {
    if (me_.vspeed() > 0 && !showing(m_.sprfall)) show_from_start(m_.sprfall);
    if (me_.vspeed() < 0 && !showing(m_.sprjump)) show_from_start(m_.sprjump);
    if ((showing(m_.sprfall) || showing(m_.sprjump)) && at_last_frame()) {
      me_.image_speed = 0;
      me_.image_index = last_frame();
    }
  }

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

  void fire_blast() {
    const double facing = m_.facing();
    qv::fire_blast(m_, {me_.x + facing * kBlastAhead, me_.y - kBlastAbove,
                        static_cast<SpriteId>(r_.bolaspr), r_.boladmg, r_.bolaspd, snd::sn_bola});
    show_from_start(m_.sprshoot);
    r_.ki -= kBlastCost;
  }

  void start_cast() {
    if (!me_.alive || !k_.s || m_.move != 1 || r_.ki < r_.skill1cost) return;
    // Until the cast state has its behaviour, S does nothing and costs nothing.
    const TypeId cast_type = m_.rules().cast;
    if (!is_built(w_.types(), cast_type)) return;
    const SpriteId mask = me_.mask_index >= 0 ? me_.mask_index : me_.sprite_index;
    r_.ki -= r_.skill1cost;
    if (Instance* cast = m_.hand_over(cast_type)) {
      cast->sprite_index = static_cast<SpriteId>(r_.sprcastskill1);
      cast->mask_index = mask;
    }
  }

  void use_item() {
    if (!k_.e || m_.move != 1 || g_.itemusado != 0) return;
    const double slot_value = g_.p1inventoryslot;
    if (!(slot_value >= 1 && slot_value < static_cast<double>(g_.objitem.size()))) return;
    const int slot = static_cast<int>(slot_value);
    double& stock = g_.objitem[static_cast<std::size_t>(slot)];
    if (stock <= 0) return;
    Game& game = m_.game();
    if (game.fight_hooks.item_execute) game.fight_hooks.item_execute(game, slot);
    stock -= 1;
    g_.itemusado = 1;  // one item per fight
    SaveAccess save(game);
    save.write(save::objitems(slot), stock);
    if (stock <= 0) {
      g_.p1inventoryslot = 0;
      save.write(save::kCurrentItem, 0);
      g_.p1inventoryspr = spr::s_empty;
      save.write(save::kCurrentItemSpr, spr::s_empty);
    }
  }

  MainObject& m_;
  Instance& me_;
  World& w_;
  Globals& g_;    // the player's own globals: items
  SideRecord r_;  // the side's record: life, energy, blasts, skill
  const PlayerKeys k_;
};

}  // namespace

void scr_p1_step(MainObject& m) {
  PlayerStep(m).run();
}

}  // namespace qv
