// Object type numbers of the seed items' effects (core/items/item_types.def); fixed for good.
#pragma once

#include "engine/types.h"

namespace qv::obj {

#define QV_TYPE(name, number) inline constexpr TypeId name = number;
#include "core/items/item_types.def"
#undef QV_TYPE

}  // namespace qv::obj
