/*
 * Fires a ki blast for either side: creates the side's blast object, fills in picture, damage,
 * speed and the shooter's facing, then plays the sound.
 */
#include "core/fighter/projectile.h"

#include "core/fighter/fighter_state.h"

namespace qv {

Instance* fire_blast(FighterState& shooter, const BlastShot& shot) {
  World& w = shooter.world();
  Instance* blast = w.create(shooter.rules().blast, shot.x, shot.y);
  if (blast) {
    blast->sprite_index = shot.sprite;
    if (auto* s = w.behaviour_of<BlastState>(blast)) {
      s->dmg = shot.dmg;
      s->spd = shot.spd;
      s->dir = shooter.facing();
    }
  }
  if (shot.sound != kNone) w.audio().play(shot.sound, 100, false);
  return blast;
}

}  // namespace qv
