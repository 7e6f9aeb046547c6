// Object type numbers of the match, its room furniture and the neighbours it names
// (core/match/match_types.def); fixed for good.
#pragma once

#include "engine/types.h"

namespace qv::obj {

#define QV_TYPE(name, number) inline constexpr TypeId name = number;
#include "core/match/match_types.def"
#undef QV_TYPE

}  // namespace qv::obj
