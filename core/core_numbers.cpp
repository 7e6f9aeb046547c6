#include "core/core_numbers.h"

#include <cstddef>
#include <iterator>

#include "core/object_numbers.h"

namespace qv::obj {
namespace {

constexpr NumberName kCoreNumbers[] = {
#define QV_TYPE(name, number) {number, #name},
#include "core/effects/effect_types.def"
#include "core/fighter/fight_types.def"
#include "core/items/item_types.def"
#include "core/match/match_types.def"
#undef QV_TYPE
};

// The core's numbers lie above the fighters' runs and below the front end's block, each once.
constexpr bool core_numbers_are_clear() {
  for (std::size_t i = 0; i < std::size(kCoreNumbers); ++i) {
    const TypeId n = kCoreNumbers[i].number;
    if (n < kFighterNumbersEnd || n >= kMenuResetStats) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (kCoreNumbers[j].number == n) return false;
  }
  return true;
}
static_assert(core_numbers_are_clear());

}  // namespace

std::span<const NumberName> core_numbers() {
  return kCoreNumbers;
}

}  // namespace qv::obj
