// Object type numbers of online play (online/online_types.def); fixed for good.
#pragma once

#include "engine/types.h"

namespace qv::obj {

#define QV_TYPE(name, number) inline constexpr TypeId name = number;
#include "online/online_types.def"
#undef QV_TYPE

}  // namespace qv::obj
