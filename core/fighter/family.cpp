/*
 * Registers main objects in the roster's table with a factory for their behaviour, and tells
 * whether a type has one.
 */
#include "core/fighter/family.h"

#include <memory>

namespace qv {

void register_main_object(TypeTables& types, MainObjectRow row) {
  const SpriteId sprite =
      row.tmpl == MainTemplate::AirIdleComputer ? row.poses.airstand : row.poses.stand;
  types.row("roster", {row.number, row.name, side_rules(row.side).parent, sprite, 0, 0});
  // The row is moved from here, so the table entry above must be made first.
  auto shared = std::make_shared<const MainObjectRow>(std::move(row));
  types.bind(shared->number, [shared] { return std::make_unique<MainObject>(shared); });
}

bool is_built(const ObjectRegistry& types, TypeId type) {
  const ObjectType* row = type == kNone ? nullptr : types.find(type);
  return row && row->make;
}

}  // namespace qv
