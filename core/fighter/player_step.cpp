#include "core/fighter/player_step.h"

#include "core/fighter/hooks.h"
#include "core/fighter/main_object.h"
#include "core/fighter/movement.h"
#include "core/save_file.h"
#include "qv_sprite_ids.h"

namespace qv {

namespace {

// E: the equipped seed item, once per fight, its stock written back at once.
void use_item(MainObject& m) {
  Globals& g = m.g();
  if (m.move != 1 || g.itemusado != 0) return;
  const double slot_value = g.p1inventoryslot;
  if (!(slot_value >= 1 && slot_value < static_cast<double>(g.objitem.size()))) return;
  const int slot = static_cast<int>(slot_value);
  double& stock = g.objitem[static_cast<std::size_t>(slot)];
  if (stock <= 0) return;
  Game& game = m.game();
  const FightHooks& hooks = m.fight_hooks();
  if (hooks.item_execute) hooks.item_execute(game, slot);
  stock -= 1;
  g.itemusado = 1;  // one item per fight
  SaveAccess save(game);
  save.write(save::objitems(slot), stock);
  if (stock <= 0) {
    g.p1inventoryslot = 0;
    save.write(save::kCurrentItem, 0);
    g.p1inventoryspr = spr::s_empty;
    save.write(save::kCurrentItemSpr, spr::s_empty);
  }
}

}  // namespace

void scr_p1_step(MainObject& m) {
  const FighterKeys k = FighterKeys::read(m.world().input());
  run_movement(m, k, kPlayerMovement);
  if (k.z && m.move == 1) start_combo(m);
  if (k.s && m.move == 1) start_cast(m);  // a hand-over above has ended the object: no second
  if (k.e) use_item(m);                   // no hand-over: it happens alongside either
}

}  // namespace qv
