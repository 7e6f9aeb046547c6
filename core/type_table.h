// Object types as each area writes them: aligned rows of data, behaviour bound by number, one
// start-up check over all areas before anything is registered.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_registry.h"
#include "engine/types.h"

namespace qv {

// Row flags. A row either gets exactly one behaviour binding or is marked kNoEvents.
enum TypeFlag : unsigned {
  kPersistent = 1u << 0,  // kept across room changes
  kSolid = 1u << 1,       // touching it puts the mover back first
  kHidden = 1u << 2,      // not drawn
  kNoEvents = 1u << 3,    // data only (a marker, a parent, a floor piece): no behaviour
};

struct TypeRow {
  TypeId number;          // fixed for good (object_numbers.h)
  std::string_view name;  // o_...
  TypeId parent;          // kNone: no parent
  SpriteId sprite;        // kNone: no picture
  double depth;           // lower draws later (in front)
  unsigned flags;         // TypeFlag bits
};

struct TypeBinding {
  TypeId number;
  BehaviourFactory make;
};

// Collects every area's rows and bindings; the order in which areas add them does not matter.
class TypeTables {
 public:
  // An area's table. The names are copied.
  void rows(std::string_view area, std::span<const TypeRow> rows);
  void row(std::string_view area, const TypeRow& row);
  void bind(TypeId number, BehaviourFactory make);
  void bind(std::span<const TypeBinding> bindings);
  // Types whose collision events `number` has (descendants count, children inherit).
  void contacts(TypeId number, std::vector<TypeId> with);

  // Every fault of the tables, one line each; empty when they are sound: a number or name
  // given twice, a number bound twice, a binding or contact without its row, a row with
  // neither behaviour nor a reason for none, a reason for none on a bound row, a missing parent.
  // Rows already in `existing` count as taken numbers and names, and as parents.
  // With `standing_in`, a row may take the number of an existing row (a test fixture).
  std::vector<std::string> problems(const ObjectRegistry* existing = nullptr,
                                    bool standing_in = false) const;
  // Adds every row to `types` with its behaviour. A table with problems logs each and throws
  // std::logic_error before adding anything: the game never starts on a broken table.
  void install(ObjectRegistry& types) const;
  // Tests only: adds a fixture's table to a running game, its rows standing in for the rows
  // held under the same numbers, built or not (a fighter written only as a definition, on the
  // numbers of one whose run has what the fixture needs). Throws std::logic_error on a fault.
  void install_standing_in(ObjectRegistry& types) const;

 private:
  struct Entry {
    std::string area;
    std::string name;
    TypeRow row;
  };
  const Entry* entry(TypeId number) const;
  std::vector<const Entry*> sorted_entries() const;
  ObjectType to_type(const Entry& e) const;
  int binding_count(TypeId number) const;
  std::vector<Entry> entries_;
  std::vector<TypeBinding> bindings_;
  std::vector<std::pair<TypeId, std::vector<TypeId>>> contacts_;
};

// A factory of `B` built from `args` (copied into every new behaviour).
template <typename B, typename... Args>
BehaviourFactory make_behaviour(Args... args) {
  return [=] { return std::make_unique<B>(args...); };
}

}  // namespace qv
