#include "engine/object_registry.h"

#include <algorithm>

#include "engine/assert.h"
#include "engine/log.h"

namespace qv {

void ObjectRegistry::add(ObjectType type) {
  if (type.number < 0 || by_number_.count(type.number) || by_name_.count(type.name)) {
    log_error("engine", "object type " + type.name + " (" + std::to_string(type.number) +
                            ") is not a new number and name");
    QV_ASSERT(false, "object type registered twice");
    return;
  }
  by_number_[type.number] = types_.size();
  by_name_[type.name] = types_.size();
  types_.push_back(std::move(type));
  dirty_ = true;
}

bool ObjectRegistry::stand_in(TypeId number, BehaviourFactory make) {
  auto it = by_number_.find(number);
  if (it == by_number_.end()) return false;
  types_[it->second].make = std::move(make);
  return true;
}

bool ObjectRegistry::stand_in(ObjectType type) {
  auto it = by_number_.find(type.number);
  if (it == by_number_.end()) return false;
  auto named = by_name_.find(type.name);
  if (named != by_name_.end() && named->second != it->second) return false;
  by_name_.erase(types_[it->second].name);
  by_name_[type.name] = it->second;
  types_[it->second] = std::move(type);
  dirty_ = true;
  return true;
}

const ObjectType* ObjectRegistry::find(TypeId number) const {
  auto it = by_number_.find(number);
  return it == by_number_.end() ? nullptr : &types_[it->second];
}

const ObjectType* ObjectRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : &types_[it->second];
}

TypeId ObjectRegistry::number_of(std::string_view name) const {
  const ObjectType* t = find(name);
  return t ? t->number : kNone;
}

std::string_view ObjectRegistry::name_of(TypeId number) const {
  const ObjectType* t = find(number);
  return t ? std::string_view(t->name) : std::string_view();
}

TypeId ObjectRegistry::parent_of(TypeId type) const {
  const ObjectType* t = find(type);
  return t ? t->parent : kNone;
}

void ObjectRegistry::rebuild() const {
  TypeId top = 0;
  for (const ObjectType& t : types_) top = std::max(top, t.number);
  ancestors_.assign(static_cast<std::size_t>(top) + 1, {});
  family_.assign(static_cast<std::size_t>(top) + 1, {});
  collisions_.assign(static_cast<std::size_t>(top) + 1, {});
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
  return family_[static_cast<std::size_t>(type)];
}

const std::vector<TypeId>& ObjectRegistry::collision_types(TypeId type) const {
  static const std::vector<TypeId> kEmpty;
  if (dirty_) rebuild();
  if (type < 0 || static_cast<std::size_t>(type) >= collisions_.size()) return kEmpty;
  return collisions_[static_cast<std::size_t>(type)];
}

}  // namespace qv
