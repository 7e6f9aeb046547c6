/*
 * Answers questions about the roster from two stores: a table of data rows, reached by position or
 * searched by stem and object number, and a vector of definition pointers indexed by fighter
 * number.
 */
#include "core/fighter/fighter_lookup.h"

#include "core/fighter/fighter_def.h"
#include "core/object_numbers.h"

namespace qv {

void FighterLookup::add(const FighterDef& def) {
  const auto n = static_cast<std::size_t>(def.number);
  // Growing fills the gap with null, so def() reports a skipped number as not built.
  if (defs_.size() <= n) defs_.resize(n + 1, nullptr);
  defs_[n] = &def;
}

const FighterRow* FighterLookup::row(int fighter) const {
  if (fighter < 1 || static_cast<std::size_t>(fighter) > rows_.size()) return nullptr;
  return &rows_[static_cast<std::size_t>(fighter - 1)];
}

const FighterDef* FighterLookup::def(int fighter) const {
  if (fighter < 1 || static_cast<std::size_t>(fighter) >= defs_.size()) return nullptr;
  return defs_[static_cast<std::size_t>(fighter)];
}

int FighterLookup::number_of_stem(std::string_view stem) const {
  for (const FighterRow& r : rows_)
    if (r.stem == stem) return r.number;
  return 0;
}

bool FighterLookup::regenerates(TypeId main_object) const {
  for (const FighterRow& r : rows_) {
    // Fighters without regen are skipped before their numbers are derived.
    if (!r.regen) continue;
    for (Side side : kSides)
      if (obj::main_object(r.number, side) == main_object) return true;
  }
  return false;
}

}  // namespace qv
