// The fighter shop: 44 fighters in display order on five pages of ten, with prices; a bought
// fighter is playable at once and stays bought in the save file.
#pragma once

#include <string>

#include "frontend/char_select.h"
#include "frontend/shop_parts.h"

namespace qv {

// What scr_shop_char_list gives for a fighter number: the stand picture, the price and the
// display name; s_empty, 0 and "" for -1 or any number without a fighter.
struct ShopFighter {
  SpriteId picture = spr::s_empty;
  double price = 0;
  std::string name;
};
ShopFighter scr_shop_char_list(const Game& game, double fighter);

// o_shop_char_list: page 0..4; fills its page one frame after creation and after each turn.
class FighterShopPages final : public ShopPages {
 public:
  CharOrder charord = scr_char_ord();
  double currentitem = 0;  // the display position being handed out
  void on_create() override;
  void on_timer(int k) override;
  void visit_vars(VarVisitor& v) override;
};

// o_shop_char_slot: one fighter for sale; a release buys it when the money is enough.
class FighterShopSlot final : public ShopSlot {
 public:
  double bought = 0;
  std::string txtcomprado;  // the bought caption in the language of creation
  void on_create() override;
  void on_timer(int k) override;
  void on_release(const Touch&) override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

void fighter_shop_types(TypeTables& tables);

}  // namespace qv
