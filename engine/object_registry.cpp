/*
 * Keeps the rows of object types and answers questions about their descent and collisions from
 * three caches derived from those rows. Adding or replacing a row only marks the caches stale; the
 * next query that needs them calls rebuild(), which walks up from each row through its parents and
 * fills all three. A batch of additions thus costs one rebuild, while a query between two
 * additions costs another.
 */
#include "engine/object_registry.h"

#include <algorithm>

#include "engine/assert.h"
#include "engine/log.h"

namespace qv {

void ObjectRegistry::add(ObjectType type) {
  const std::string what = "object type " + type.name + " (" + std::to_string(type.number) + ")";
  if (types_.add(std::move(type)) != NamedTable<ObjectType>::Added::Yes) {
    log_error("engine", what + " is not a new number and name");
    QV_ASSERT(false, "object type registered twice");
    return;
  }
  dirty_ = true;
}

bool ObjectRegistry::stand_in(TypeId number, BehaviourFactory make) {
  ObjectType* t = types_.find(number);
  if (!t) return false;
  // The caches stay fresh here: they are built from parents and collision lists, never from the
  // factory.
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
  for (const ObjectType& t : types_) {
    auto& chain = ancestors_[static_cast<std::size_t>(t.number)];
    chain.push_back(t.number);
    TypeId p = t.parent;
    // A cycle in the data would loop for ever: stop after as many steps as there are types.
    for (std::size_t guard = 0; p != kNone && find(p) && guard < types_.size(); ++guard) {
      chain.push_back(p);
      p = find(p)->parent;
    }
    auto& coll = collisions_[static_cast<std::size_t>(t.number)];
    for (TypeId a : chain) {
      family_[static_cast<std::size_t>(a)].push_back(t.number);
      // The chain starts at the type itself, so its own entries come first and repeats are
      // dropped: own {7} with a parent's {7, 9} gives {7, 9}.
      for (TypeId c : find(a)->collides_with) {
        if (std::find(coll.begin(), coll.end(), c) == coll.end()) coll.push_back(c);
      }
    }
  }
  dirty_ = false;
}

bool ObjectRegistry::is_a(TypeId type, TypeId ancestor) const {
  if (type == ancestor) return find(type) != nullptr;
  if (dirty_) rebuild();
  if (type < 0 || static_cast<std::size_t>(type) >= ancestors_.size()) return false;
  const auto& chain = ancestors_[static_cast<std::size_t>(type)];
  return std::find(chain.begin(), chain.end(), ancestor) != chain.end();
}

const std::vector<TypeId>& ObjectRegistry::family(TypeId type) const {
  static const std::vector<TypeId> kEmpty;
  if (dirty_) rebuild();
  if (type < 0 || static_cast<std::size_t>(type) >= family_.size()) return kEmpty;
  // This refers into the cache: a later add() or row replacement followed by a query rebuilds it,
  // so don't hold the reference across registrations.
  return family_[static_cast<std::size_t>(type)];
}

const std::vector<TypeId>& ObjectRegistry::collision_types(TypeId type) const {
  static const std::vector<TypeId> kEmpty;
  if (dirty_) rebuild();
  if (type < 0 || static_cast<std::size_t>(type) >= collisions_.size()) return kEmpty;
  return collisions_[static_cast<std::size_t>(type)];
}

}  // namespace qv
