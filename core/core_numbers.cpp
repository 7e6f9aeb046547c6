#include "core/core_numbers.h"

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

// The core's numbers lie above the fighters' runs and below the front end's block.
static_assert(numbers_are_clear(kCoreNumbers, kFighterNumbersEnd, kFrontEndBlock));

}  // namespace

std::span<const NumberName> core_numbers() {
  return kCoreNumbers;
}

}  // namespace qv::obj
