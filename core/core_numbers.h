// Every number of the core's block by name, from the tables that make its constants
// (fight_types.def, match_types.def, effect_types.def, item_types.def).
#pragma once

#include <span>
#include <string_view>

#include "engine/types.h"

namespace qv::obj {

struct NumberName {
  TypeId number;
  std::string_view name;  // the constant's name, which is the type row's name
};
std::span<const NumberName> core_numbers();

}  // namespace qv::obj
