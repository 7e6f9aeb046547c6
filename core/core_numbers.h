// Every number of the core's block by name, from the tables that make its constants
// (fight_types.def, match_types.def, effect_types.def, item_types.def); and the check every
// area's table passes at compile time.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/types.h"

namespace qv::obj {

struct NumberName {
  TypeId number;
  std::string_view name;  // the constant's name, which is the type row's name
};
std::span<const NumberName> core_numbers();

// Every number lies in its area's block [first, end) and is given once.
constexpr bool numbers_are_clear(std::span<const NumberName> numbers, TypeId first, TypeId end) {
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const TypeId n = numbers[i].number;
    if (n < first || n >= end) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (numbers[j].number == n) return false;
  }
  return true;
}

}  // namespace qv::obj
