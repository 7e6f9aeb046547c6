#include "core/fighter/family.h"

#include "core/fighter/fight_types.h"
#include "core/fighter/hurt_state.h"

namespace qv {

void register_fighter_family(ObjectRegistry& types) {
  for (Side side : {Side::Player, Side::Computer}) {
    const SideRules& r = side_rules(side);
    ObjectType parent;
    parent.number = r.parent;
    parent.name = r.parent_name;
    parent.collides_with = {obj::o_parent_solid, r.other_parent, r.enemy_blast_parent,
                            r.enemy_skill_parent};
    parent.make = [side] { return std::make_unique<FighterState>(side); };
    types.add(parent);

    ObjectType hurt;
    hurt.number = r.hurt;
    hurt.name = std::string(r.prefix) + "hurt";
    hurt.parent = r.parent;
    hurt.make = [side] { return std::make_unique<HurtState>(side); };
    types.add(hurt);

    ObjectType tp;
    tp.number = r.escape;
    tp.name = std::string(r.prefix) + "hurtblocktp";
    tp.parent = r.parent;
    tp.sprite = spr::s_player_teleport;
    tp.make = [side] { return std::make_unique<EscapeTeleport>(side); };
    types.add(tp);
  }
}

void register_main_object(ObjectRegistry& types, MainObjectRow row) {
  ObjectType t;
  t.number = row.number;
  t.name = row.name;
  t.parent = side_rules(row.side).parent;
  t.sprite = row.tmpl == MainTemplate::AirIdleComputer ? row.poses.airstand : row.poses.stand;
  auto shared = std::make_shared<const MainObjectRow>(std::move(row));
  t.make = [shared] { return std::make_unique<MainObject>(shared); };
  types.replace(t);  // the fighter's number is held from the start, without behaviour
}

bool is_built(const ObjectRegistry& types, TypeId type) {
  const ObjectType* row = type == kNone ? nullptr : types.find(type);
  return row && row->make;
}

}  // namespace qv
