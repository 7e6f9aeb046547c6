// Ki blasts and special skills made by hand, in flight, for the fight tests.
#pragma once

#include "core/fighter/projectile.h"
#include "qv_sprite_ids.h"
#include "tests/support/game_fixture.h"

namespace qv::test {

// A ki blast of `type` at (x, y) flying in `dir` degrees.
inline Instance* flying_blast(HeadlessGame& f, TypeId type, double x, double y, double dir,
                              double spd = 15, double dmg = 16) {
  Instance* b = f.w().create(type, x, y);
  auto* s = f.w().behaviour_of<BlastState>(b);
  s->dir = dir;
  s->spd = spd;
  s->dmg = dmg;
  return b;
}

// A ki blast of `type` placed at (x, y) that stays there (no shooter's facing), to be run into.
inline Instance* standing_blast(HeadlessGame& f, TypeId type, double x, double y) {
  return flying_blast(f, type, x, y, 0);
}

// A grown special skill of `type` at (x, y), cast by `caster`, already flying (tipo 2).
inline SkillState* flying_skill(HeadlessGame& f, TypeId type, double x, double y,
                                const Instance& caster, double spd = 1, double dmg = 0) {
  Instance* i = f.w().create(type, x, y);
  i->sprite_index = spr::s_shot_977;
  auto* s = f.w().behaviour_of<SkillState>(i);
  s->obj = id_number(caster);
  s->tipo = 2;
  s->spd = spd;
  s->dist = 600;
  s->dmg = dmg;
  return s;
}

}  // namespace qv::test
