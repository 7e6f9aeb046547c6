// Object type numbers: which number each type of the game has, fixed for good.
#pragma once

#include "engine/types.h"

namespace qv::obj {

// Numbers live in globals, in dumps and in saved bug reports, so a number once given is never
// reused or moved: a retired type keeps its number as a gap. Each area owns a block and gives
// its new types the next free number of its block, listed here with the name they serve.
//
//   0 ..   999  match and combat core (start-up, match controller, parents, blasts, effects)
//   1000 .. 1999  front end (menus, character select, shops, tournament, adverts)
//   2000 .. 2999  online play (server list, client, server, lobby, chat, boss event)
//   10000 + 100 * N + slot   fighter N (1..44), slot 0..99, see fighter_object()

inline constexpr TypeId kInit = 0;               // o_init
inline constexpr TypeId kMenuResetStats = 1000;  // o_menu_reset_stats

// Slots of a fighter's block.
//   0, 1    the player's and the computer's object that the fighter data record names
//           (the main objects; for fighters 27 and 28 their intro objects)
//   2, 3    the player's and the computer's main object behind an intro (27 and 28 only)
//   10..39  the player's combo steps, step k at slot 10 + k
//   40..69  the computer's combo steps, step k at slot 40 + k
//   70..99  the fighter's other objects, in the order its file lists them
inline constexpr int kSlotRecordObject = 0;     // + side - 1
inline constexpr int kSlotMainBehindIntro = 2;  // + side - 1
inline constexpr int kSlotPlayerCombo = 10;
inline constexpr int kSlotComputerCombo = 40;
inline constexpr int kSlotOther = 70;

inline constexpr TypeId kFighterBase = 10000;
inline constexpr TypeId kFighterBlock = 100;

// Number of slot `slot` (0..99) of fighter `fighter` (1..44).
constexpr TypeId fighter_object(int fighter, int slot) {
  return kFighterBase + kFighterBlock * fighter + slot;
}
// The object a side's fighter data record names: side 1 player, 2 computer.
constexpr TypeId record_object(int fighter, int side) {
  return fighter_object(fighter, kSlotRecordObject + side - 1);
}

static_assert(fighter_object(44, 99) < kFighterBase + kFighterBlock * 45);
static_assert(record_object(1, 1) == 10100 && record_object(1, 2) == 10101);

}  // namespace qv::obj
