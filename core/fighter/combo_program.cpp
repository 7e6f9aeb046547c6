/*
 * Turns one row of a combo table into lists of actions, one list per timer. build_combo_program
 * settles the values that depend on the kind, then hands the row to that kind's builder. The
 * builders link the timers into a chain: timer 0 holds the first actions, each stage arms the
 * next, and the last one holds End. Order within a list matters, as a turn has to come before the
 * dash that uses the facing.
 */
#include "core/fighter/combo_program.h"

namespace qv {
namespace {

using Op = ComboAction::Op;
using Actions = std::vector<ComboAction>;

constexpr double kStrikeAnim = 0.3;
constexpr double kRushAnim = 0.4;
constexpr int kRushRelandFirst = 2;  // frames from creation to the first clearing of `hit`
constexpr int kRushReland = 5;       // frames between clearings

ComboAction act(Op op, double value = 0, double value2 = 0) {
  return ComboAction{op, value, value2};
}
ComboAction arm(int timer, int frames) {
  ComboAction a{Op::Arm};
  a.timer = timer;
  a.frames = frames;
  return a;
}
ComboAction disarm(int timer) {
  ComboAction a{Op::Disarm};
  a.timer = timer;
  return a;
}
// The firing timer re-arms itself after a shot; `end_timer` is armed only by the firing that finds
// no bolas left.
ComboAction volley(int timer, int interval, int end_timer, int end) {
  ComboAction a{Op::Volley};
  a.timer = timer;
  a.frames = interval;
  a.timer2 = end_timer;
  a.frames2 = end;
  return a;
}

// The action is built before `cond` is tested, so an empty optional must not be dereferenced in
// the argument; add_anim tests first for that reason.
void add_if(Actions& list, bool cond, ComboAction a) {
  if (cond) list.push_back(a);
}
void add_anim(Actions& list, const std::optional<double>& speed) {
  if (speed) list.push_back(act(Op::Anim, *speed));
}
// Op::Teleport brings its own sound and Op::Shift is silent; a teleport_sound in the row is added
// after either.
void add_teleport(Actions& list, const ComboStepRow& r) {
  list.push_back(act(r.how == TeleportHow::Sounded ? Op::Teleport : Op::Shift, r.dx, r.dy));
  add_if(list, r.teleport_sound != kNone, act(Op::Sound, r.teleport_sound));
}

void add_strike_sprite(Actions& list, const ComboStepRow& r) {
  if (r.strike_sprite == kNone) return;
  list.push_back(act(r.strike_keeps_frame ? Op::Sprite : Op::SpriteFromStart, r.strike_sprite));
}

// Never returns KindDefault, so the builders need not handle it.
LiveFrom resolved_live(const ComboStepRow& r) {
  if (r.live != LiveFrom::KindDefault) return r.live;
  const bool shoots = r.kind == ComboKind::SpecialShot || r.kind == ComboKind::KiVolley;
  return shoots ? LiveFrom::Never : LiveFrom::Creation;
}

void build_dash(const ComboStepRow& r, ComboProgram& p) {
  Actions& first = p.at_timer[0];
  add_if(first, r.kind == ComboKind::RestartingDash, act(Op::RestartAnim));
  first.push_back(act(Op::Dash));
  first.push_back(act(Op::Anim, kStrikeAnim));
  first.push_back(arm(1, r.end));
  p.at_timer[1].push_back(act(Op::End));
}

void build_teleport_strike(const ComboStepRow& r, LiveFrom live, ComboProgram& p) {
  Actions& tp = p.at_timer[0];
  add_teleport(tp, r);
  add_if(tp, r.turn == TurnAt::Teleport, act(Op::Turn));
  add_if(tp, live == LiveFrom::Teleport, act(Op::Live));
  add_if(tp, r.teleport_sprite != kNone, act(Op::Sprite, r.teleport_sprite));
  add_anim(tp, r.teleport_anim);
  tp.push_back(arm(1, r.wait));
  Actions& strike = p.at_timer[1];
  // Creation is included, so hurtother is 1 at the strike whatever became of it on the way.
  add_if(strike, live == LiveFrom::Strike || live == LiveFrom::Creation, act(Op::Live));
  add_strike_sprite(strike, r);
  add_if(strike, r.turn == TurnAt::Strike, act(Op::Turn));  // before the speed is set
  // A spd of 0 adds no Dash, which would otherwise set the horizontal speed to 0.
  add_if(strike, r.spd != 0, act(Op::Dash));
  add_anim(strike, r.strike_anim);
  strike.push_back(arm(2, r.end));
  p.at_timer[2].push_back(act(Op::End));
}

// A wind-up moves the strike and the end one timer up. With wait 6 and end 20, timer 0 arms timer
// 1 for 6 frames, timer 1 strikes and arms timer 2 for 20, and timer 2 ends the step, 26 frames
// after the first action. With wait 0, timer 0 strikes and timer 1 ends it.
void build_instant_teleport(const ComboStepRow& r, LiveFrom live, ComboProgram& p) {
  int k = 0;
  const bool windup = r.wait > 0;
  if (windup) {  // stands still, not live, for the wind-up
    add_anim(p.at_timer[0], r.strike_anim);
    p.at_timer[0].push_back(arm(1, r.wait));
    k = 1;
  }
  Actions& strike = p.at_timer[static_cast<std::size_t>(k)];
  add_teleport(strike, r);
  // Comes after the teleport, so an object raised at the step appears at its new place.
  add_if(strike, r.raise != kNone,
         act(Op::Raise, r.raise, r.raise_at == RaiseAt::RoomOrigin ? 1 : 0));
  // Teleport and strike are the same moment here, so either turn setting turns it now, before Dash
  // reads the facing.
  add_if(strike, r.turn != TurnAt::None, act(Op::Turn));
  strike.push_back(act(r.dive ? Op::Dive : Op::Dash));
  add_if(strike, live != LiveFrom::Never, act(Op::Live));
  if (!windup) add_anim(strike, r.strike_anim);
  add_strike_sprite(strike, r);
  strike.push_back(arm(k + 1, r.end));
  p.at_timer[static_cast<std::size_t>(k + 1)].push_back(act(Op::End));
}

void build_special_shot(const ComboStepRow& r, ComboProgram& p) {
  Actions& shot = p.at_timer[0];
  shot.push_back(act(Op::Shot));
  add_anim(shot, r.shot_anim);
  shot.push_back(arm(1, r.end));
  p.at_timer[1].push_back(act(Op::End));
}

// With bolas 3, interval 5 and end 10, the shots fall 0, 5 and 10 frames after the first firing,
// the empty firing at 15 and the end at 25. A teleport first puts all of this `wait` frames later
// and one timer up.
void build_volley(const ComboStepRow& r, ComboProgram& p) {
  int k = 0;
  if (r.teleport_first) {
    add_teleport(p.at_timer[0], r);
    p.at_timer[0].push_back(arm(1, r.wait));
    k = 1;
  }
  Actions& fire = p.at_timer[static_cast<std::size_t>(k)];
  add_if(fire, r.fire_sprite != kNone, act(Op::Sprite, r.fire_sprite));
  add_anim(fire, r.shot_anim);
  fire.push_back(volley(k, r.interval, k + 1, r.end));
  p.own_shot = r.own_shot;
  p.own_shot_left = r.own_shot_left;
  add_anim(p.at_empty, r.empty_anim);
  p.at_timer[static_cast<std::size_t>(k + 1)].push_back(act(Op::End));
}

// Two chains run side by side: timers 0, 1 and 3 carry the dash to its end, while timer 2 clears
// `hit` and re-arms itself. Timer 1 has to disarm timer 2, or the step would go on landing during
// its last `end` frames.
void build_rush(const ComboStepRow& r, ComboProgram& p) {
  p.at_create.push_back(arm(2, kRushRelandFirst));
  p.at_timer[0] = {act(Op::Dash), act(Op::Anim, kRushAnim), arm(1, r.rush)};
  p.at_timer[2] = {act(Op::ClearHit), arm(2, kRushReland)};
  p.at_timer[1] = {disarm(2), arm(3, r.end)};  // the dash goes on to the end
  p.at_timer[3] = {act(Op::End)};
}

}  // namespace

ComboProgram build_combo_program(const ComboStepRow& r) {
  ComboProgram p;
  const LiveFrom live = resolved_live(r);
  p.dmg = r.dmg.value_or(kind_default_dmg(r.kind));
  p.live_at_creation = live == LiveFrom::Creation;
  p.blast = r.blast;
  p.loop_anim = r.loop_anim;
  switch (r.kind) {
    case ComboKind::Dash:
    case ComboKind::RestartingDash:
      build_dash(r, p);
      break;
    case ComboKind::TeleportStrike:
      build_teleport_strike(r, live, p);
      break;
    case ComboKind::InstantTeleport:
      build_instant_teleport(r, live, p);
      break;
    case ComboKind::SpecialShot:
      build_special_shot(r, p);
      break;
    case ComboKind::KiVolley:
      p.bolas = r.bolas;
      build_volley(r, p);
      break;
    case ComboKind::Rush:
      // A loop_anim given in the row wins over the kind's own speed.
      if (!p.loop_anim) p.loop_anim = kRushAnim;
      build_rush(r, p);
      break;
  }
  // Added after the switch because build_rush assigns whole lists and would wipe an earlier entry.
  // An own_at of -1 means creation, 0 to 3 a timer.
  if (r.own && r.own_at >= -1 && r.own_at < kComboActionTimers) {  // else refused at registration
    Actions& at = r.own_at < 0 ? p.at_create : p.at_timer[static_cast<std::size_t>(r.own_at)];
    at.push_back(act(Op::Own));
  }
  return p;
}

}  // namespace qv
