#include "roster/roster.h"

#include <vector>

#include "core/fighter/fighter_registration.h"
#include "core/fighter_data.h"
#include "core/game.h"
#include "roster/fighter_table.h"

namespace qv {

namespace {
constexpr const FighterDef* kBuilt[] = {
    &kArvel,    // 1
    &kBraskel,  // 2
    &kCorvane,  // 3
    &kElkor,    // 5
    &kFenwold,  // 6
    &kGalveth,  // 7
    &kHesmond,  // 8
    &kJorvale,  // 10
    &kKalmet,   // 11
    &kLorvish,  // 12
    &kMirdane,  // 13
    &kPellar,   // 16
    &kTolvard,  // 20
    &kUlmark,   // 21
    &kYesmar,   // 25
};
}  // namespace

std::span<const FighterDef* const> built_fighters() {
  return kBuilt;
}

void register_fighter_table(Game& game) {
  game.fighters.set_table(kFighterTable);
}

void register_roster(Game& game, TypeTables& types) {
  std::vector<int> built;
  for (const FighterDef* def : kBuilt) {
    register_fighter(types, game.fighters, *def);
    built.push_back(def->number);
  }
  register_unbuilt_fighters(types, game.fighters, built);
}

}  // namespace qv
