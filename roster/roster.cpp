/*
 * Gathers the separately defined fighters into one ordered array, which serves both callers that
 * want to read the definitions and the startup pass that registers them one by one.
 */
#include "roster/roster.h"

#include "core/fighter/fighter_registration.h"
#include "core/game.h"
#include "roster/fighter_table.h"

namespace qv {

namespace {
// Position is the fighter's number less one: kLorvish, number 12, sits at index 11. Only addresses
// are needed here, so the array can be constexpr although the definitions live in other source
// files.
constexpr const FighterDef* kBuilt[] = {
    &kArvel,     // 1
    &kBraskel,   // 2
    &kCorvane,   // 3
    &kDumarc,    // 4
    &kElkor,     // 5
    &kFenwold,   // 6
    &kGalveth,   // 7
    &kHesmond,   // 8
    &kIstvar,    // 9
    &kJorvale,   // 10
    &kKalmet,    // 11
    &kLorvish,   // 12
    &kMirdane,   // 13
    &kNolvek,    // 14
    &kOrthel,    // 15
    &kPellar,    // 16
    &kQuenvol,   // 17
    &kRathmoor,  // 18
    &kSevrin,    // 19
    &kTolvard,   // 20
    &kUlmark,    // 21
    &kVandrel,   // 22
    &kWexton,    // 23
    &kXandor,    // 24
    &kYesmar,    // 25
    &kZelbrin,   // 26
    &kAldmoor,   // 27
    &kBextor,    // 28
    &kCyrell,    // 29
    &kDovrin,    // 30
    &kEmbrin,    // 31
    &kFalmor,    // 32
    &kGorvath,   // 33
    &kHarlen,    // 34
    &kIlvane,    // 35
    &kJasmor,    // 36
    &kKorlin,    // 37
    &kLothmar,   // 38
    &kMavren,    // 39
    &kNerrick,   // 40
    &kOstrel,    // 41
    &kPardun,    // 42
    &kQuorvan,   // 43
    &kRembric,   // 44
};
}  // namespace

std::span<const FighterDef* const> built_fighters() {
  // The span views static storage, so it stays valid for the whole run and copies nothing.
  return kBuilt;
}

void register_fighter_table(Game& game) {
  game.fighters.set_table(kFighterTable);
}

void register_roster(Game& game, TypeTables& types) {
  // Registers in array order, fighter 1 first; a definition absent from kBuilt would still compile
  // but never get its rows.
  for (const FighterDef* def : kBuilt) register_fighter(types, game.fighters, *def);
}

}  // namespace qv
