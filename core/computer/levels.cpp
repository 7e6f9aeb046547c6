/*
 * Holds the tuning of the three computer levels in one constant table and makes the random draws
 * that use it. A caller gets the level from level_in_force, turns it into a table row with
 * computer_level, and hands that row's chances to roll or choose_action. A level of 0 leads to
 * nullptr, which callers must test before reading the row.
 */
#include "core/computer/levels.h"

#include "core/game.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"

namespace qv {

namespace {

// clang-format off
constexpr ComputerLevel kLevels[3] = {
  // Easy
  {15, {{0, 3}, 2}, {{0, 0, 1, 1, 1, 1, 2, 3, 3}, 9}, BlastAim::Any,        {1, 7},
   48, {1, 4}, {{0, 2, 3}, 3}, 48, 400, {1, 2}, {1, 3}, {2, 7},
   Dodge::None,     {0, 1},  {{{1, 16}, {1, 16}, {1, 16}}}, 3, {1, 13}},
  // Normal
  {13, {{2, 3}, 2}, {{0, 1, 1, 1, 1, 2, 3, 3}, 8},    BlastAim::OnlyFacing, {1, 4},
   48, {1, 2}, {{0, 2, 3}, 3}, 48, 400, {1, 2}, {1, 3}, {2, 3},
   Dodge::Vertical, {1, 10}, {{{1, 16}, {1, 16}, {0, 1}}},  2, {1, 10}},
  // Hard
  {11, {{1, 3}, 2}, {{1, 1, 1, 1, 1, 2, 3, 3}, 8},    BlastAim::TurnFirst,  {1, 3},
   56, {1, 2}, {{2, 3}, 2},    56, 450, {1, 1}, {1, 2}, {1, 1},
   Dodge::BothAxes, {1, 1},  {{{1, 16}, {1, 9}, {0, 1}}},   2, {1, 7}},
};
// clang-format on

}  // namespace

bool roll(Random& random, Chance chance) {
  if (chance.num >= chance.den) return true;
  if (chance.num <= 0) return false;
  // The draw runs from 0 to den - 1: for 2/7 it gives 0 to 6, and 5 and 6 succeed. A chance of
  // zero has already returned without using up a draw.
  return random.integer(chance.den - 1) >= chance.den - chance.num;
}

int choose_action(Random& random, const ActionChoice& choice) {
  return choice.values[static_cast<std::size_t>(random.integer(choice.count - 1))];
}

const ComputerLevel* computer_level(int level) {
  return level >= 1 && level <= 3 ? &kLevels[level - 1] : nullptr;
}

int level_in_force(Game& game) {
  // Tested before the setting, so the event plays at 3 even when the setting names no level.
  if (game.world.exists(obj::o_event)) return 3;
  const double d = game.g.pcdifficulty;
  return d == 1 || d == 2 || d == 3 ? static_cast<int>(d) : 0;  // 2.5 is no level either
}

bool computer_pushes_in_duel(Game& game) {
  const ComputerLevel* lvl = computer_level(level_in_force(game));
  return lvl && roll(game.world.random(), lvl->duel_push);
}

}  // namespace qv
