// Object type numbers of the fight's effects: sparks, explosions, glows, fireworks. Fixed for
// good; apart from core/fighter/fight_types.h (which checks them with the rest of the core's
// block) so that a fighter's rows, which name only their hit effect, include just these.
#pragma once

#include "engine/types.h"

namespace qv::obj {

inline constexpr TypeId o_ef_punch1 = 592;           // the hit spark
inline constexpr TypeId o_ef_punch2 = 594;           // heavy impact
inline constexpr TypeId o_ef_explosion_1 = 600;      // where a ki blast dies
inline constexpr TypeId o_ef_bola_fade = 601;        // the fading picture of a dead ki blast
inline constexpr TypeId o_ef_power_clash = 602;      // sparks at a duelling skill's tip
inline constexpr TypeId o_effect_skill_p = 603;      // a cast's additive glow
inline constexpr TypeId o_ef_firework_caster = 604;  // launches fireworks until its room ends
inline constexpr TypeId o_ef_firework = 605;         // one burst

}  // namespace qv::obj
