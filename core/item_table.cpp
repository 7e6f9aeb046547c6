/*
 * Finds an item's row and builds the shop's values from it, described in the game's current
 * language.
 */
#include "core/item_table.h"

#include "core/game.h"

namespace qv {

const ItemRow* item_row(double item) {
  for (const ItemRow& row : kItemTable) {
    // Compared as doubles, so 2.5 matches no row.
    if (item == row.number) return &row;
  }
  return nullptr;
}

ShopItem scr_shop_item_list(const Game& game, double item) {
  const ItemRow* row = item_row(item);
  if (!row) return {};
  return {row->picture, row->price, game.texts.get(row->desc_key, game.g.lang)};
}

}  // namespace qv
