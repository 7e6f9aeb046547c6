// Object type numbers of the front end (frontend/front_end_types.def); fixed for good.
#pragma once

#include "engine/types.h"

namespace qv::obj {

#define QV_TYPE(name, number) inline constexpr TypeId name = number;
#include "frontend/front_end_types.def"
#undef QV_TYPE

}  // namespace qv::obj
