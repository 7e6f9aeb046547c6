// The roster: every fighter's data row and definition.
#pragma once

#include <span>

#include "core/fighter/fighter_def.h"
#include "core/type_table.h"

namespace qv {

class Game;

extern const FighterDef kArvel;     // fighter 1
extern const FighterDef kBraskel;   // fighter 2
extern const FighterDef kCorvane;   // fighter 3
extern const FighterDef kDumarc;    // fighter 4
extern const FighterDef kElkor;     // fighter 5
extern const FighterDef kFenwold;   // fighter 6
extern const FighterDef kGalveth;   // fighter 7
extern const FighterDef kHesmond;   // fighter 8
extern const FighterDef kIstvar;    // fighter 9
extern const FighterDef kJorvale;   // fighter 10
extern const FighterDef kKalmet;    // fighter 11
extern const FighterDef kLorvish;   // fighter 12
extern const FighterDef kMirdane;   // fighter 13
extern const FighterDef kNolvek;    // fighter 14
extern const FighterDef kOrthel;    // fighter 15
extern const FighterDef kPellar;    // fighter 16
extern const FighterDef kQuenvol;   // fighter 17
extern const FighterDef kRathmoor;  // fighter 18
extern const FighterDef kSevrin;    // fighter 19
extern const FighterDef kTolvard;   // fighter 20
extern const FighterDef kUlmark;    // fighter 21
extern const FighterDef kVandrel;   // fighter 22
extern const FighterDef kWexton;    // fighter 23
extern const FighterDef kXandor;    // fighter 24
extern const FighterDef kYesmar;    // fighter 25
extern const FighterDef kZelbrin;   // fighter 26
extern const FighterDef kAldmoor;   // fighter 27
extern const FighterDef kBextor;    // fighter 28
extern const FighterDef kCyrell;    // fighter 29
extern const FighterDef kDovrin;    // fighter 30
extern const FighterDef kEmbrin;    // fighter 31
extern const FighterDef kFalmor;    // fighter 32
extern const FighterDef kGorvath;   // fighter 33
extern const FighterDef kHarlen;    // fighter 34
extern const FighterDef kIlvane;    // fighter 35
extern const FighterDef kJasmor;    // fighter 36
extern const FighterDef kKorlin;    // fighter 37
extern const FighterDef kLothmar;   // fighter 38
extern const FighterDef kMavren;    // fighter 39
extern const FighterDef kNerrick;   // fighter 40
extern const FighterDef kOstrel;    // fighter 41
extern const FighterDef kPardun;    // fighter 42
extern const FighterDef kQuorvan;   // fighter 43
extern const FighterDef kRembric;   // fighter 44

// The fighters' definitions, in fighter order: a fighter's file adds one line here.
std::span<const FighterDef* const> built_fighters();

// Hands the data table of every fighter to game.fighters: first, since the rows of every
// fighter's numbers are made from it.
void register_fighter_table(Game& game);
// Adds every fighter's rows to the roster's table.
void register_roster(Game& game, TypeTables& types);

}  // namespace qv
