// The eight seed items: picture, price and description, by item number (scr_shop_item_list).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/types.h"
#include "qv_sprite_ids.h"  // qv::spr, from data/sprites.tsv

namespace qv {

class Game;

inline constexpr SpriteId kEmptySprite = spr::s_empty;  // the empty picture
inline constexpr int kItemCount = 8;

struct ItemRow {
  int number;  // item number 1..8: global.objitem entry, Objitems key
  std::string_view name;
  SpriteId picture;           // sprite number
  double price;               // money
  std::string_view desc_key;  // description in data/texts.tsv
};

// clang-format off
inline constexpr std::array<ItemRow, kItemCount> kItemTable = {{
//  item name                            picture                               price  description
    {1, "semilla_curacion_diminuta",     spr::s_semilla_curacion_diminuta,        25, "item_desc_1"},
    {2, "semilla_curacion_mediana",      spr::s_semilla_curacion_mediana,         50, "item_desc_2"},
    {3, "semilla_curacion_grande",       spr::s_semilla_curacion_grande,         100, "item_desc_3"},
    {4, "semilla_energia",               spr::s_semilla_energia,                 100, "item_desc_4"},
    {5, "semilla_regeneracion_vida",     spr::s_semilla_regeneracion_vida,        75, "item_desc_5"},
    {6, "semilla_regeneracion_energia",  spr::s_semilla_regeneracion_energia,     75, "item_desc_6"},
    {7, "semilla_fuerza",                spr::s_semilla_fuerza,                   75, "item_desc_7"},
    {8, "semilla_sacrificio",            spr::s_semilla_sacrificio,              150, "item_desc_8"},
}};
// clang-format on

// The row of item number `item`; nullptr for anything but a whole number 1..8 (-1 is the
// empty shop slot, 0 no item).
const ItemRow* item_row(double item);

// What scr_shop_item_list sets on its caller.
struct ShopItem {
  SpriteId itemspr = kEmptySprite;
  double itemprice = 0;
  std::string itemdesc;  // in global.lang
};

// scr_shop_item_list: the item's picture, price and description; s_empty, 0 and empty for
// any number that is not an item.
ShopItem scr_shop_item_list(const Game& game, double item);

}  // namespace qv
