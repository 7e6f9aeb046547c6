// A combo step as data: its kind plus the parameters that its fighter fills in. Each field
// has the value most steps of its kind use, so a row states only what differs.
#pragma once

#include <optional>

#include "core/effects/effect_types.h"
#include "engine/types.h"
#include "qv_sound_ids.h"  // qv::snd, from data/sounds.tsv

namespace qv {

class ComboStep;
// A fighter's own action, for a quirk no kind covers; it may hand the step over.
using OwnStepAction = void (*)(ComboStep& step);

enum class ComboKind {
  Dash,             // dashes from the first action and ends `end` frames later
  RestartingDash,   // the same, restarting its animation as the dash begins
  TeleportStrike,   // teleport; strike `wait` frames later; end `end` frames after that
  InstantTeleport,  // teleport and strike at once (after an optional wind-up); end `end` later
  SpecialShot,      // one blast at the first action; end `end` frames later (chain end)
  KiVolley,         // `bolas` blasts `interval` frames apart; end `end` after the empty firing
  Rush,             // dashes, landing again every 5 frames for `rush` frames; end `end` later
};

// Melee damage: the side's record dmg (read at the step's creation) x factor + add, not
// rounded. Kind default: the record's dmg, half of it for a rush.
struct ComboDamage {
  double factor = 1;
  double add = 0;
};
namespace combo_dmg {
inline constexpr ComboDamage kRecord{1, 0};
inline constexpr ComboDamage kHalf{0.5, 0};
inline constexpr ComboDamage kDouble{2, 0};
inline constexpr ComboDamage kZero{0, 0};
constexpr ComboDamage plus(double n) {
  return {1, n};
}
}  // namespace combo_dmg

// When the step's body becomes a live attack (`hurtother` 1). Kind default: from creation for
// strikes, never for shots and volleys.
enum class LiveFrom { KindDefault, Creation, Teleport, Strike, Never };

// Which action of a teleporting step turns it about (facing = -facing).
enum class TurnAt { None, Teleport, Strike };

// A teleport written out in the step (a silent shift) or the shared teleport, which also plays
// sn_teleport at pitch 1.3.
enum class TeleportHow { Shift, Sounded };

// Where a raised object is made: at the step, or at the room's origin (a full-view effect).
enum class RaiseAt { Step, RoomOrigin };

// The ki blast of a special shot or of each shot of a volley, created at the step's
// (x, y + dy) plus a uniform offset within +-scatter.
struct ComboBlast {
  SpriteId sprite = kNone;       // kNone: the side's record bolaspr
  double dmg_factor = 1;         // x the side's record boladmg
  double spd_bonus = 0;          // + the side's record bolaspd, px per frame
  double spd_factor = 1;         // x the side's record bolaspd, before the bonus
  double dy = -26;               // px, negative up
  double scatter_x = 0;          // px
  double scatter_y = 0;          // px
  SoundId sound = snd::sn_bola;  // kNone: silent
};

// The row fields that a builder `with_<name>(value)` sets on its own: name, member.
#define QV_COMBO_ROW_BUILDERS(X)                                                      \
  X(dmg, dmg)                                                                         \
  X(effect, efecto)                                                                   \
  X(stun, cooldownother)                                                              \
  X(spd, spd) /* a teleport strike's dash from its strike (0: it strikes in place) */ \
  X(live, live)                                                                       \
  X(first, first)                                                                     \
  X(window, window)                                                                   \
  X(windup, wait) /* an instant teleport strike stands still, not live, first */      \
  X(teleport_sound, teleport_sound)                                                   \
  X(turn, turn)                                                                       \
  X(teleport_sprite, teleport_sprite) /* from the teleport on, frame kept */          \
  X(strike_sprite, strike_sprite)                                                     \
  X(strike_anim, strike_anim)                                                         \
  X(blast, blast)                                                                     \
  X(fire_sprite, fire_sprite) /* a volley's picture at every firing */                \
  X(shot_anim, shot_anim)                                                             \
  X(light_wall, light_wall)                                                           \
  X(after_combo, after_combo)

// The row fields a side may change by a `SideChange` row (fighter_def.h) that are set as they
// are: the `Field` name, member.
#define QV_SIDE_SET_FIELDS(X)                                      \
  X(Spd, spd)                                                      \
  X(CooldownOther, cooldownother)                                  \
  X(HspdOther, hspdother)                                          \
  X(VspdOther, vspdother)                                          \
  X(End, end)                                                      \
  X(Window, window) /* frames from creation to the chain window */ \
  X(Sprite, sprite)                                                \
  X(Efecto, efecto)

struct ComboStepRow {
  ComboKind kind;
  SpriteId sprite;  // the step's own picture
  std::optional<ComboDamage> dmg = std::nullopt;
  double spd = 0;                    // px per frame: dash, strike or dive speed; 0 strikes in place
  double cooldownother = 0;          // stun frames given to the victim
  double hspdother = 0;              // knock-back px per frame along the facing, 0..10
  double vspdother = 0;              // knock-back px per frame, negative up
  TypeId efecto = obj::o_ef_punch1;  // effect raised at the victim: hit spark, heavy impact
  LiveFrom live = LiveFrom::KindDefault;
  int first = 1;   // frames from creation to the first action (timer 0)
  int window = 5;  // frames from creation to the chain window (timer 11)
  int wait = 0;    // teleport strike: teleport to strike; instant: wind-up (0: none);
                   // volley with a teleport: teleport to the first shot
  int end = 0;     // frames from the last action to the end
  int rush = 0;    // rush: frames from the dash to the end of its re-landing

  // Teleports (teleport strikes, instant teleport strikes, volleys with `teleport_first`).
  double dx = 0;  // px along the facing (before a turn)
  double dy = 0;  // px, negative up
  TeleportHow how = TeleportHow::Shift;
  SoundId teleport_sound = kNone;  // a further sound at the teleport (sn_tp)
  TurnAt turn = TurnAt::None;
  SpriteId teleport_sprite = kNone;  // picture shown at the teleport
  SpriteId strike_sprite = kNone;    // picture shown at the strike
  bool strike_keeps_frame = false;   // the strike's picture goes on from the frame shown, not 0
  std::optional<double> teleport_anim = std::nullopt;  // animation speed set at the teleport
  std::optional<double> strike_anim = 0.3;             // animation speed set at the strike
  bool dive = false;     // instant: vertical speed = spd instead of a horizontal dash
  TypeId raise = kNone;  // instant: an object raised as the step teleports
  RaiseAt raise_at = RaiseAt::Step;
  bool teleport_first = false;  // volley: teleport by (dx, dy) first, then fire

  // Shots and volleys.
  ComboBlast blast = {};
  int bolas = 0;                                   // volley: shots
  int interval = 0;                                // volley: frames between shots
  SpriteId fire_sprite = kNone;                    // volley: picture set at every firing
  std::optional<double> shot_anim = std::nullopt;  // animation speed set at each shot

  // After the shared step: restart the animation at frame 0 at this speed on its last frame
  // (looping rushes and volleys). Kind default: 0.4 for a rush, none otherwise.
  std::optional<double> loop_anim = std::nullopt;
  SpriteId light_wall = kNone;  // drawn behind the step (volleys of fighters 15 and 24)

  // Volley: one shot of its own, the one after which `own_shot_left` shots remain (-1: none),
  // and what the empty firing does to the animation.
  int own_shot_left = -1;
  ComboBlast own_shot = {};
  std::optional<double> empty_anim = std::nullopt;  // animation speed set at the empty firing

  // The fighter's own action: runs after the kind's actions of timer `own_at` (0..3) unless
  // they ended the step, or at creation after the kind's extras for `own_at` -1.
  OwnStepAction own = nullptr;
  int own_at = 0;
  // The fighter's own lines of every Step, after the combo routine and the row's loop.
  OwnStepAction after_combo = nullptr;

  // What only some steps of a kind have, for the kind helpers' rows (combo_kinds.h): one
  // `with_<name>(value)` per field of QV_COMBO_ROW_BUILDERS, then those that set more than one.
#define QV_COMBO_ROW_BUILDER(name, member)                           \
  constexpr ComboStepRow with_##name(decltype(member) value) const { \
    ComboStepRow r = *this;                                          \
    r.member = value;                                                \
    return r;                                                        \
  }
  QV_COMBO_ROW_BUILDERS(QV_COMBO_ROW_BUILDER)
#undef QV_COMBO_ROW_BUILDER

  // The strike's picture without going back to its frame 0.
  constexpr ComboStepRow with_strike_sprite_kept(SpriteId sprite) const {
    ComboStepRow r = with_strike_sprite(sprite);
    r.strike_keeps_frame = true;
    return r;
  }
  constexpr ComboStepRow with_raise(TypeId type, RaiseAt at) const {
    ComboStepRow r = *this;
    r.raise = type;
    r.raise_at = at;
    return r;
  }
  // An instant teleport strike that falls straight at its spd instead of dashing.
  constexpr ComboStepRow with_dive() const {
    ComboStepRow r = *this;
    r.dive = true;
    return r;
  }
  // A volley that first shifts by (dx, dy) and fires its first shot `wait` frames later.
  constexpr ComboStepRow with_teleport_first(double dx, double dy, int wait) const {
    ComboStepRow r = *this;
    r.teleport_first = true;
    r.dx = dx;
    r.dy = dy;
    r.wait = wait;
    return r;
  }
  constexpr ComboStepRow with_own(OwnStepAction action, int at = 0) const {
    ComboStepRow r = *this;
    r.own = action;
    r.own_at = at;
    return r;
  }
  // The shared teleport (sn_teleport at pitch 1.3) instead of a silent shift, and the animation
  // speed it sets, if any.
  constexpr ComboStepRow with_sounded_teleport(std::optional<double> anim = std::nullopt) const {
    ComboStepRow r = *this;
    r.how = TeleportHow::Sounded;
    r.teleport_anim = anim;
    return r;
  }
};

// The damage a kind deals when its row names none.
constexpr ComboDamage kind_default_dmg(ComboKind kind) {
  return kind == ComboKind::Rush ? combo_dmg::kHalf : combo_dmg::kRecord;
}

// What keeps a row from ever ending (a delay the kind arms that is below 1 frame), or ""
// when the row is sound.
constexpr const char* combo_row_problem(const ComboStepRow& r) {
  if (r.first < 1) return "first action below 1 frame";
  if (r.window < 1) return "chain window below 1 frame";
  if (r.end < 1) return "end below 1 frame";
  if (r.own && (r.own_at < -1 || r.own_at > 3)) return "own action at a timer no kind uses";
  switch (r.kind) {
    case ComboKind::TeleportStrike:
      if (r.wait < 1) return "no wait between teleport and strike";
      break;
    case ComboKind::KiVolley:
      if (r.interval < 1) return "volley interval below 1 frame";
      if (r.bolas < 0) return "negative shot count";
      if (r.teleport_first && r.wait < 1) return "no wait after the volley's teleport";
      break;
    case ComboKind::Rush:
      if (r.rush < 1) return "rush time below 1 frame";
      break;
    default:
      break;
  }
  return "";
}

}  // namespace qv
