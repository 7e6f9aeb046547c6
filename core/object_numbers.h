// Object type numbers: which number each type of the game has, fixed for good.
#pragma once

#include <array>

#include "core/side.h"
#include "engine/types.h"

namespace qv::obj {

// Numbers live in globals, in dumps, in saved bug reports and in network messages, and data
// names types only by number (objcombo, objnext, the record's obj), so a number once given is
// never reused or moved: a retired type keeps its number as a gap.
//
//      0            o_init
//      1 ..   16    not given yet (core types listed before the fighters)
//     17 ..  521    fighters 1..44, one consecutive run each (kFighterNumbers below)
//    522 ..  999    match and combat core (one table each: core/fighter/fight_types.def,
//                   core/match/match_types.def, core/effects/effect_types.def,
//                   core/items/item_types.def; checked in core/core_numbers.cpp)
//   1000 .. 1999    front end (menus, character select, shops, tournament, adverts):
//                   frontend/front_end_types.def, checked in frontend/front_end_types.cpp
//   2000 .. 2999    online play (server list, lobby, chat, boss event): online/online_types.def,
//                   checked in online/online_types.cpp
//
// Which block a type's number comes from:
// - A type that only its own area names takes the next free number of that area's block, one
//   row of that area's table.
// - A type the match names (creates, tests for or talks to) takes a number of the core's block
//   (core/match/match_types.def), whichever area owns it: o_client, o_event, o_tournament,
//   o_ads_controller, o_boton_pausa, o_hud_add_money, o_button_waiting_back. So the core never
//   includes a neighbour's header to name one. The row and its behaviour binding live in the
//   owner's table.
// - What the match needs of such a neighbour beyond its number is an interface in
//   core/neighbours.h, never a cast to the neighbour's class.

inline constexpr TypeId o_init = 0;

// Where each area's block starts; each block ends where the next starts.
inline constexpr TypeId kFrontEndBlock = 1000;
inline constexpr TypeId kOnlineBlock = 2000;
inline constexpr TypeId kOnlineBlockEnd = 3000;

// One fighter's run of numbers. In order: the player's intro object (fighters 27 and 28
// only), the player's main object, the player's combo steps 1..n, then the same for the
// computer, then the fighter's own other objects. So a main object's objcombo is its own
// number + 1 and each combo step but the last has objnext = its own number + 1.
struct FighterNumbers {
  int fighter;         // fighter number 1..44
  TypeId first;        // the first number of the run
  int player_steps;    // combo steps of the player's chain, 1..
  int computer_steps;  // combo steps of the computer's chain, 1..
  bool intro;          // each side has an intro object before its main object
  int own;             // the fighter's other objects after both chains (9: colour flash)
};

inline constexpr int kFighterNumbersCount = 44;

// clang-format off
inline constexpr std::array<FighterNumbers, kFighterNumbersCount> kFighterNumbers = {{
//   N  first  p1  pc  intro  own
    { 1,   17,  4,  4, false, 0},
    { 2,   27,  5,  5, false, 0},
    { 3,   39,  4,  4, false, 0},
    { 4,   49,  3,  3, false, 0},
    { 5,   57,  3,  3, false, 0},
    { 6,   65,  4,  4, false, 0},
    { 7,   75,  3,  3, false, 0},
    { 8,   83,  3,  3, false, 0},
    { 9,   91,  4,  4, false, 1},
    {10,  102,  3,  3, false, 0},
    {11,  110,  4,  4, false, 0},
    {12,  120,  6,  6, false, 0},
    {13,  134,  6,  6, false, 0},
    {14,  148,  4,  4, false, 0},
    {15,  158,  4,  4, false, 0},
    {16,  168,  5,  5, false, 0},
    {17,  180,  5,  5, false, 0},
    {18,  192,  6,  6, false, 0},
    {19,  206,  5,  5, false, 0},
    {20,  218,  5,  5, false, 0},
    {21,  230,  5,  5, false, 0},
    {22,  242,  4,  4, false, 0},
    {23,  252,  5,  5, false, 0},
    {24,  264,  8,  8, false, 0},
    {25,  282,  4,  4, false, 0},
    {26,  292,  6,  6, false, 0},
    {27,  306,  6,  6, true,  0},
    {28,  322,  4,  4, true,  0},
    {29,  334,  5,  5, false, 0},
    {30,  346,  5,  5, false, 0},
    {31,  358,  4,  4, false, 0},
    {32,  368,  6,  6, false, 0},
    {33,  382,  5,  5, false, 0},
    {34,  394,  5,  5, false, 0},
    {35,  406,  6,  6, false, 0},
    {36,  420,  7,  7, false, 0},
    {37,  436,  5,  5, false, 0},
    {38,  448,  4,  4, false, 0},
    {39,  458,  4,  4, false, 0},
    {40,  468,  4,  4, false, 0},
    {41,  478,  5,  5, false, 0},
    {42,  490,  5,  5, false, 0},
    {43,  502,  4,  4, false, 0},
    {44,  512,  4,  4, false, 0},
}};
// clang-format on

// The row of fighter `fighter`; outside 1..44 a row of fighter 0 with no numbers. (A copy, not a
// pointer: GCC's null-pointer sanitizer makes pointer tests unusable in constant expressions.)
constexpr FighterNumbers fighter_numbers(int fighter) {
  if (fighter < 1 || fighter > kFighterNumbersCount) return {0, kNone, 0, 0, false, 0};
  return kFighterNumbers[static_cast<std::size_t>(fighter - 1)];
}

// Combo steps of a side's chain; 0 for an unknown fighter.
constexpr int combo_steps(int fighter, Side side) {
  const FighterNumbers r = fighter_numbers(fighter);
  return side == Side::Player ? r.player_steps : r.computer_steps;
}

// First number of a side's part of the run; kNone for an unknown fighter.
constexpr TypeId side_first(int fighter, Side side) {
  const FighterNumbers r = fighter_numbers(fighter);
  if (combo_steps(fighter, side) == 0) return kNone;
  if (side == Side::Player) return r.first;
  return r.first + (r.intro ? 1 : 0) + 1 + r.player_steps;
}

// A side's intro object; kNone when the fighter has none.
constexpr TypeId intro_object(int fighter, Side side) {
  return fighter_numbers(fighter).intro ? side_first(fighter, side) : kNone;
}

// A side's main object.
constexpr TypeId main_object(int fighter, Side side) {
  const TypeId first = side_first(fighter, side);
  return first == kNone ? kNone : first + (fighter_numbers(fighter).intro ? 1 : 0);
}

// Combo step `step` (1..n) of a side's chain; kNone past the chain's end.
constexpr TypeId combo_object(int fighter, Side side, int step) {
  if (step < 1 || step > combo_steps(fighter, side)) return kNone;
  return main_object(fighter, side) + step;
}

// The object a side's fighter data record names: the intro object where there is one, the
// main object otherwise.
constexpr TypeId record_object(int fighter, Side side) {
  const TypeId intro = intro_object(fighter, side);
  return intro != kNone ? intro : main_object(fighter, side);
}

// The fighter's own other object `k` (1..own), numbered after both chains.
constexpr TypeId own_object(int fighter, int k) {
  const FighterNumbers r = fighter_numbers(fighter);
  if (k < 1 || k > r.own) return kNone;
  return combo_object(fighter, Side::Computer, r.computer_steps) + k;
}

// One past the last number of the fighter's run.
constexpr TypeId fighter_end(int fighter) {
  const FighterNumbers r = fighter_numbers(fighter);
  return r.fighter != 0 ? combo_object(fighter, Side::Computer, r.computer_steps) + 1 + r.own
                        : kNone;
}

inline constexpr TypeId kFirstFighterNumber = 17;
inline constexpr TypeId kFighterNumbersEnd = 522;  // the core's own numbers start here

// The runs follow each other without gaps or overlaps, from 17 to 521.
constexpr bool fighter_runs_are_consecutive() {
  TypeId next = kFirstFighterNumber;
  for (const FighterNumbers& r : kFighterNumbers) {
    if (r.first != next || r.player_steps < 1 || r.computer_steps < 1 || r.own < 0) return false;
    next = fighter_end(r.fighter);
  }
  return next == kFighterNumbersEnd;
}
constexpr bool rows_are_in_fighter_order() {
  for (int i = 0; i < kFighterNumbersCount; ++i)
    if (kFighterNumbers[static_cast<std::size_t>(i)].fighter != i + 1) return false;
  return true;
}
static_assert(rows_are_in_fighter_order());
static_assert(fighter_runs_are_consecutive());
static_assert(o_init < kFirstFighterNumber);

// Numbers that other data gives for good and that the run lengths must reproduce.
namespace checks {
using enum Side;
static_assert(main_object(1, Player) == 17 && main_object(1, Computer) == 22);      // o_p1/pc_arvel
static_assert(main_object(4, Player) == 49 && main_object(4, Computer) == 53);      // dumarc
static_assert(main_object(18, Player) == 192 && main_object(18, Computer) == 199);  // rathmoor
static_assert(main_object(21, Player) == 230 && combo_object(21, Player, 1) == 231);  // o_p1_ulmark
static_assert(main_object(21, Computer) == 236 &&
              combo_object(21, Computer, 5) == 241);                                // o_pc_ulmark
static_assert(record_object(27, Player) == 306 && main_object(27, Player) == 307);  // aldmoor
static_assert(record_object(28, Computer) == 328 && main_object(28, Computer) == 329);  // bextor
static_assert(main_object(40, Computer) == 473);  // o_pc_nerrick
static_assert(combo_object(44, Computer, 4) ==
              521);  // o_pc_rembric_combo4, the last fighter number
static_assert(combo_object(44, Computer, 5) == kNone && record_object(45, Player) == kNone);
}  // namespace checks

}  // namespace qv::obj
