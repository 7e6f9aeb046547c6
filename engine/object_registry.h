// Object types as data: a row per type with its parent, flags, sprite and behaviour class.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/named_table.h"
#include "engine/types.h"

namespace qv {

using BehaviourFactory = std::function<std::unique_ptr<Behaviour>()>;

struct ObjectType {
  TypeId number = kNone;  // >= 0, fixed for good (it travels in data)
  std::string name;       // o_...
  TypeId parent = kNone;  // kNone: no parent
  bool persistent = false;
  SpriteId sprite = kNone;
  SpriteId mask = -1;  // -1: the sprite's mask
  bool solid = false;
  bool visible = true;
  double depth = 0;
  // Types whose collision events this type has; descendants of them count too.
  // Children inherit their ancestors' collision types.
  std::vector<TypeId> collides_with;
  BehaviourFactory make;  // empty: a behaviour without events
};

class ObjectRegistry {
 public:
  // Adds a row; a number or name that is already taken is our bug (asserts, keeps the first).
  void add(ObjectType type);
  // Tests only: serves a registered row by a behaviour of the test's own, or by none (a type
  // left without behaviour). False when no row has that number.
  bool stand_in(TypeId number, BehaviourFactory make);
  // Tests only: a registered row replaced whole by the test's own (same number, any name).
  // False when no row has that number or the name belongs to another row.
  bool stand_in(ObjectType type);
  const ObjectType* find(TypeId number) const { return types_.find(number); }
  const ObjectType* find(std::string_view name) const { return types_.find(name); }
  TypeId number_of(std::string_view name) const {
    return types_.number_of(name);
  }  // kNone: unknown
  std::string_view name_of(TypeId number) const { return types_.name_of(number); }  // "": unknown

  // True when `type` is `ancestor` or descends from it: two looks in a table.
  bool is_a(TypeId type, TypeId ancestor) const {
    if (dirty_) rebuild();
    const auto t = static_cast<std::size_t>(type), a = static_cast<std::size_t>(ancestor);
    if (type < 0 || ancestor < 0 || t >= enter_.size() || a >= enter_.size()) return false;
    return enter_[t] >= 0 && enter_[a] >= 0 && enter_[a] <= enter_[t] && enter_[t] < leave_[a];
  }
  TypeId parent_of(TypeId type) const;
  // `type` and every type descending from it.
  const std::vector<TypeId>& family(TypeId type) const;
  // `type` and its ancestors, nearest first; empty for an unknown type.
  const std::vector<TypeId>& ancestors(TypeId type) const;
  // Own collision types plus those inherited from ancestors.
  const std::vector<TypeId>& collision_types(TypeId type) const;

  const std::vector<ObjectType>& all() const { return types_.all(); }

 private:
  void rebuild() const;
  NamedTable<ObjectType> types_;
  mutable bool dirty_ = true;
  // Indexed by type number (numbers are small and dense).
  mutable std::vector<std::vector<TypeId>> ancestors_, family_, collisions_;
  // The types walked as a tree, parents before children: a type's descendants are entered
  // after it and before it is left. -1 for a number without a row.
  mutable std::vector<int> enter_, leave_;
};

}  // namespace qv
