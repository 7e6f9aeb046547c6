// The item shop: the eight seed items on one page, bought one unit at a time, equipped, or
// described, by the mode selector's mode.
#pragma once

#include <array>
#include <string>

#include "frontend/shop_parts.h"

namespace qv {

// scr_item_ord: entries 1..8 hold the item numbers 1..8; entry 0 holds 0.
using ItemOrder = std::array<int, 9>;
ItemOrder scr_item_ord();

// o_shop_item_list: the one page; fills it one frame after creation.
class ItemShopPages final : public ShopPages {
 public:
  ItemOrder itemord = scr_item_ord();
  void on_create() override;
  void on_timer(int k) override;
};

// o_shop_item_slot: one item, its stock and whether it is the equipped one.
class ItemShopSlot final : public ShopSlot {
 public:
  double cantidad = 0;  // stock, from the save file
  double enuso = 0;     // 1: the equipped item
  std::string txtuso;   // the in-use caption in the language of creation
  void on_create() override;
  void on_timer(int k) override;
  void on_release(const Touch&) override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;

 private:
  void buy();
  void equip();
};

// o_shop_item_action: the mode is its frame: 0 buy, 1 use, 2 details. A press moves it on.
class ItemShopMode final : public GameBehaviour {
 public:
  std::string captions[3];
  void on_create() override;
  void on_press(const Touch&) override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

void item_shop_types(TypeTables& tables);

}  // namespace qv
