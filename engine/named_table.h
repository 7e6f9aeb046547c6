// Rows that have a fixed number and a name: kept in the order they were added, found by either.
// Behind the object types, the sprites and the sounds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/types.h"

namespace qv {

// `Row` has an `int number` (>= 0) and a `std::string name` (may be empty: then the row is
// found by number only).
template <typename Row>
class NamedTable {
 public:
  // Numbers index a table, so they are small.
  static constexpr int kMaxNumber = 1 << 16;

  enum class Added { Yes, NumberOutOfRange, NumberTaken, NameTaken };

  // Adds a row unless its number is outside 0..kMaxNumber or taken, or its name is taken.
  Added add(Row row) {
    if (row.number < 0 || row.number > kMaxNumber) return Added::NumberOutOfRange;
    if (find(row.number)) return Added::NumberTaken;
    if (!row.name.empty() && by_name_.count(row.name)) return Added::NameTaken;
    const std::size_t at = rows_.size();
    const auto n = static_cast<std::size_t>(row.number);
    if (n >= index_.size()) index_.resize(n + 1, kNoRow);
    index_[n] = static_cast<int>(at);
    if (!row.name.empty()) by_name_.emplace(row.name, at);
    rows_.push_back(std::move(row));
    return Added::Yes;
  }

  // Replaces the row with `row.number` whole, name included. False, changing nothing, when no
  // row has that number or the new name belongs to another row.
  bool replace(Row row) {
    const int at = index_of(row.number);
    if (at < 0) return false;
    auto named = by_name_.find(row.name);
    if (named != by_name_.end() && named->second != static_cast<std::size_t>(at)) return false;
    Row& old = rows_[static_cast<std::size_t>(at)];
    if (!old.name.empty()) by_name_.erase(old.name);
    if (!row.name.empty()) by_name_[row.name] = static_cast<std::size_t>(at);
    old = std::move(row);
    return true;
  }

  const Row* find(int number) const {
    const int at = index_of(number);
    return at < 0 ? nullptr : &rows_[static_cast<std::size_t>(at)];
  }
  Row* find(int number) {
    const int at = index_of(number);
    return at < 0 ? nullptr : &rows_[static_cast<std::size_t>(at)];
  }
  const Row* find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : &rows_[it->second];
  }
  int number_of(std::string_view name) const {  // kNone when unknown
    const Row* row = find(name);
    return row ? row->number : kNone;
  }
  std::string_view name_of(int number) const {  // "" when unknown
    const Row* row = find(number);
    return row ? std::string_view(row->name) : std::string_view();
  }

  // In the order added.
  const std::vector<Row>& all() const { return rows_; }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  std::size_t size() const { return rows_.size(); }
  // One past the highest number held; 0 when empty.
  int number_end() const { return static_cast<int>(index_.size()); }

 private:
  static constexpr int kNoRow = -1;
  int index_of(int number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= index_.size()) return kNoRow;
    return index_[static_cast<std::size_t>(number)];
  }

  std::vector<Row> rows_;
  std::vector<int> index_;  // row index by number, kNoRow where none
  std::unordered_map<std::string, std::size_t> by_name_;
};

}  // namespace qv
