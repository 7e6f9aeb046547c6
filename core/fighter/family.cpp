#include "core/fighter/family.h"

namespace qv {

void register_main_object(TypeTables& types, const MainObjectRow& row) {
  const SpriteId sprite =
      row.tmpl == MainTemplate::AirIdleComputer ? row.poses.airstand : row.poses.stand;
  types.row("roster", {row.number, row.name, side_rules(row.side).parent, sprite, 0, 0});
  const MainObjectRow* r = &row;
  types.bind(row.number, [r] { return std::make_unique<MainObject>(*r); });
}

bool is_built(const ObjectRegistry& types, TypeId type) {
  const ObjectType* row = type == kNone ? nullptr : types.find(type);
  return row && row->make;
}

}  // namespace qv
