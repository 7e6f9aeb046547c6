// Object type numbers of the fighter family that data and network messages name; fixed for
// good. The match, effects and seed items have their own (match_types.h, effect_types.h,
// item_types.h).
#pragma once

#include "core/object_numbers.h"
#include "engine/types.h"

namespace qv::obj {

// Fighter 1: the main objects and the first combo step of each side (objcombo).
inline constexpr TypeId o_p1_arvel = main_object(1, Side::Player);
inline constexpr TypeId o_pc_arvel = main_object(1, Side::Computer);
inline constexpr TypeId o_p1_arvel_combo1 = combo_object(1, Side::Player, 1);
inline constexpr TypeId o_pc_arvel_combo1 = combo_object(1, Side::Computer, 1);
static_assert(o_p1_arvel_combo1 == o_p1_arvel + 1 && o_pc_arvel_combo1 == o_pc_arvel + 1);
// The forms that fighter 1 transforms into (their rows come with the roster).
inline constexpr TypeId o_p1_jasmor = main_object(36, Side::Player);
inline constexpr TypeId o_pc_jasmor = main_object(36, Side::Computer);
inline constexpr TypeId o_p1_korlin = main_object(37, Side::Player);
inline constexpr TypeId o_pc_korlin = main_object(37, Side::Computer);

// The fighter family's shared types (core/fighter/fight_types.def).
#define QV_TYPE(name, number) inline constexpr TypeId name = number;
#include "core/fighter/fight_types.def"
#undef QV_TYPE

}  // namespace qv::obj
