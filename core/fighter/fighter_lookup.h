// What the core knows of the roster: every fighter's data row and the built fighters'
// definitions, filled by the roster when the game registers its content.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/fighter_row.h"
#include "engine/types.h"

namespace qv {

struct FighterDef;

class FighterLookup {
 public:
  // The data rows of every fighter, row k holding fighter k + 1; `rows` must outlive the game.
  void set_table(std::span<const FighterRow> rows) { rows_ = rows; }
  // A built fighter's definition; `def` must outlive the game (roster definitions are static).
  void add(const FighterDef& def);

  std::span<const FighterRow> rows() const { return rows_; }
  const FighterRow* row(int fighter) const;         // nullptr outside the table
  const FighterDef* def(int fighter) const;         // nullptr for a fighter not built
  int number_of_stem(std::string_view stem) const;  // 0 when no fighter has that stem
  // True when `main_object` is a side's main object of a fighter whose form regains life.
  bool regenerates(TypeId main_object) const;

 private:
  std::span<const FighterRow> rows_;
  std::vector<const FighterDef*> defs_;  // indexed by fighter number
};

}  // namespace qv
