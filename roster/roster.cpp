#include "roster/roster.h"

#include <array>

#include "core/fighter_data.h"

namespace qv {
namespace {

// Fighters whose own file is built; each adds its rows below.
constexpr std::array kBuiltFighters{1};

}  // namespace

void register_roster(TypeTables& types) {
  register_arvel(types);
  register_unbuilt_fighters(types, kBuiltFighters);
}

}  // namespace qv
