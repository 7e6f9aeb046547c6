/*
 * Holds the table of object types and answers questions about descent and inherited collisions
 * from tables derived from it. Adding or replacing a whole row only marks those tables stale, and
 * the next query about descent or collisions rebuilds them all. Such a query can therefore write
 * to the registry although it is const, and the lists it returns by reference must not be kept
 * across a change to the types.
 */
#include "engine/object_registry.h"

#include <algorithm>

#include "engine/assert.h"
#include "engine/log.h"

namespace qv {

void ObjectRegistry::add(ObjectType type) {
  // Built first, because `type` is moved from in the next statement.
  const std::string what = "object type " + type.name + " (" + std::to_string(type.number) + ")";
  if (types_.add(std::move(type)) != NamedTable<ObjectType>::Added::Yes) {
    log_error("engine", what + " is not a new number and name");
    QV_ASSERT(false, "object type registered twice");
    return;
  }
  dirty_ = true;
}

// Only the factory changes, which no derived table depends on, so nothing is marked stale.
bool ObjectRegistry::stand_in(TypeId number, BehaviourFactory make) {
  ObjectType* t = types_.find(number);
  if (!t) return false;
  t->make = std::move(make);
  return true;
}

bool ObjectRegistry::stand_in(ObjectType type) {
  if (!types_.replace(std::move(type))) return false;
  dirty_ = true;
  return true;
}

TypeId ObjectRegistry::parent_of(TypeId type) const {
  const ObjectType* t = find(type);
  return t ? t->parent : kNone;
}

void ObjectRegistry::rebuild() const {
  const auto end = static_cast<std::size_t>(types_.number_end());
  ancestors_.assign(end, {});
  family_.assign(end, {});
  collisions_.assign(end, {});
  enter_.assign(end, -1);
  leave_.assign(end, -1);
  std::vector<std::vector<TypeId>> children(end);
  for (const ObjectType& t : types_) {
    if (t.parent != kNone && find(t.parent)) {
      children[static_cast<std::size_t>(t.parent)].push_back(t.number);
    }
    auto& chain = ancestors_[static_cast<std::size_t>(t.number)];
    chain.push_back(t.number);
    // A cycle in the data (our bug) would loop for ever: the chain stops where it repeats.
    for (TypeId p = t.parent;
         p != kNone && find(p) && std::find(chain.begin(), chain.end(), p) == chain.end();
         p = find(p)->parent) {
      chain.push_back(p);
    }
    auto& coll = collisions_[static_cast<std::size_t>(t.number)];
    // Each ancestor's family gains this type, and this type gains each ancestor's collision types,
    // its own first and without repeats.
    for (TypeId a : chain) {
      family_[static_cast<std::size_t>(a)].push_back(t.number);
      for (TypeId c : find(a)->collides_with) {
        if (std::find(coll.begin(), coll.end(), c) == coll.end()) coll.push_back(c);
      }
    }
  }
  // Walks from the roots first; types left over sit on a cycle of the data (our bug) and each
  // starts a walk of its own, so that the walk ends.
  int clock = 0;
  std::vector<std::pair<TypeId, std::size_t>> stack;  // type, next child
  // Numbers each type on entry and notes the clock on leaving. Say 0 has children 1 and 3, and 1
  // has child 2: they enter at 0, 1, 2 and 3 in the order 0, 1, 2, 3, and type 1 leaves at 3.
  // is_a(2, 1) holds as 1 <= 2 < 3; is_a(3, 1) fails as 3 < 3 is false.
  auto walk = [&](TypeId root) {
    if (enter_[static_cast<std::size_t>(root)] >= 0) return;
    enter_[static_cast<std::size_t>(root)] = clock++;
    stack.assign(1, {root, 0});
    while (!stack.empty()) {
      auto& [type, next] = stack.back();
      const auto& kids = children[static_cast<std::size_t>(type)];
      if (next == kids.size()) {
        leave_[static_cast<std::size_t>(type)] = clock;
        stack.pop_back();
        continue;
      }
      // `next` is advanced before push_back(), which may move the stack's storage and invalidate
      // both references.
      const TypeId kid = kids[next++];
      if (enter_[static_cast<std::size_t>(kid)] >= 0) continue;
      enter_[static_cast<std::size_t>(kid)] = clock++;
      stack.push_back({kid, 0});
    }
  };
  // A type whose parent has no row counts as a root.
  for (const ObjectType& t : types_) {
    if (t.parent == kNone || !find(t.parent)) walk(t.number);
  }
  for (const ObjectType& t : types_) walk(t.number);
  dirty_ = false;
}

// An unknown number gets a shared empty list, so callers can loop over the result unchecked.
const std::vector<TypeId>& ObjectRegistry::ancestors(TypeId type) const {
  static const std::vector<TypeId> kEmpty;
  if (dirty_) rebuild();
  if (type < 0 || static_cast<std::size_t>(type) >= ancestors_.size()) return kEmpty;
  return ancestors_[static_cast<std::size_t>(type)];
}

const std::vector<TypeId>& ObjectRegistry::family(TypeId type) const {
  static const std::vector<TypeId> kEmpty;
  if (dirty_) rebuild();
  if (type < 0 || static_cast<std::size_t>(type) >= family_.size()) return kEmpty;
  return family_[static_cast<std::size_t>(type)];
}

const std::vector<TypeId>& ObjectRegistry::collision_types(TypeId type) const {
  static const std::vector<TypeId> kEmpty;
  if (dirty_) rebuild();
  if (type < 0 || static_cast<std::size_t>(type) >= collisions_.size()) return kEmpty;
  return collisions_[static_cast<std::size_t>(type)];
}

}  // namespace qv
