// One constexpr helper per step kind: a chain is a table of these calls, one row per step,
// with the columns its kind always has; what only some steps have follows as `.with_...`.
#pragma once

#include "core/fighter/combo_row.h"

namespace qv::step {

// Dashes at spd from the first action; ends `end` frames later.
constexpr ComboStepRow dash(SpriteId sprite, double spd, double stun, double h, double v, int end) {
  return {.kind = ComboKind::Dash,
          .sprite = sprite,
          .spd = spd,
          .cooldownother = stun,
          .hspdother = h,
          .vspdother = v,
          .end = end};
}

// The same, restarting its animation as the dash begins.
constexpr ComboStepRow restarting_dash(SpriteId sprite, double spd, double stun, double h, double v,
                                       int end) {
  ComboStepRow r = dash(sprite, spd, stun, h, v, end);
  r.kind = ComboKind::RestartingDash;
  return r;
}

// Teleports by (dx, dy) at the first action, strikes `wait` frames later, ends `end` after.
constexpr ComboStepRow teleport_strike(SpriteId sprite, double stun, double h, double v, int wait,
                                       int end, double dx, double dy) {
  return {.kind = ComboKind::TeleportStrike,
          .sprite = sprite,
          .cooldownother = stun,
          .hspdother = h,
          .vspdother = v,
          .wait = wait,
          .end = end,
          .dx = dx,
          .dy = dy};
}

// Teleports by (dx, dy) and strikes at once, dashing at spd; ends `end` frames later.
constexpr ComboStepRow instant_teleport(SpriteId sprite, double spd, double stun, double h,
                                        double v, int end, double dx, double dy) {
  return {.kind = ComboKind::InstantTeleport,
          .sprite = sprite,
          .spd = spd,
          .cooldownother = stun,
          .hspdother = h,
          .vspdother = v,
          .end = end,
          .dx = dx,
          .dy = dy};
}

// One ki blast at the first action; ends `end` frames later.
constexpr ComboStepRow special_shot(SpriteId sprite, int end) {
  return {.kind = ComboKind::SpecialShot, .sprite = sprite, .end = end};
}

// `bolas` blasts `interval` frames apart; ends `end` frames after the empty firing.
constexpr ComboStepRow ki_volley(SpriteId sprite, int bolas, int interval, int end) {
  return {.kind = ComboKind::KiVolley,
          .sprite = sprite,
          .end = end,
          .bolas = bolas,
          .interval = interval};
}

// Dashes at spd, landing again every 5 frames for `rush` frames; ends `end` frames later.
constexpr ComboStepRow rush(SpriteId sprite, double spd, double stun, double h, double v, int rush,
                            int end) {
  return {.kind = ComboKind::Rush,
          .sprite = sprite,
          .spd = spd,
          .cooldownother = stun,
          .hspdother = h,
          .vspdother = v,
          .end = end,
          .rush = rush};
}

}  // namespace qv::step
