/*
 * Sells fighters page by page. The page object writes a fighter number into each slot and then
 * refreshes the slots, whose own timer looks up picture, name and price and reads from the save
 * whether the fighter is owned. A purchase goes through the save first and only then updates the
 * ownership table in memory and the slot.
 */
#include "frontend/fighter_shop.h"

#include "core/game.h"
#include "core/save_file.h"
#include "engine/var_visitor.h"
#include "frontend/front_end_numbers.h"
#include "frontend/menu_text.h"
#include "frontend/money.h"
#include "frontend/money_popup.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

// Price of each fighter, by fighter number.
// clang-format off
constexpr double kPrices[kFaceCount + 1] = {
//  0    1    2    3    4    5    6    7    8    9   10
    0, 650, 300, 350, 300, 300, 300, 750, 300, 300, 350,
//      11   12   13   14   15   16   17   18   19   20
       350, 300, 350, 300, 350, 800, 300, 300, 300, 300,
//      21   22   23   24   25   26   27   28   29   30
       300, 350, 300, 400, 350, 350, 300, 300, 300, 300,
//      31   32   33   34   35   36   37   38   39   40
       350, 550, 400, 450, 500, 600, 700, 400, 300, 400,
//      41   42   43   44
       300, 350, 300, 300,
};
// clang-format on

constexpr int kLastPage = (kFaceCount - 1) / kSlotsPerPage;  // 4

}  // namespace

// Returns the default ShopFighter for anything but a whole number from 1 to 44 that has a fighter
// row, so the -1 of an unused slot falls through here. The comparison of n with fighter rejects
// fractions, and the range test protects the price table.
ShopFighter scr_shop_char_list(const Game& game, double fighter) {
  ShopFighter out;
  const int n = static_cast<int>(fighter);
  const FighterRow* row = n == fighter ? game.fighters.row(n) : nullptr;
  if (!row || n < 1 || n > kFaceCount) return out;
  const SpriteId stand = row->preview;
  out.picture = stand != kNone ? stand : spr::s_empty;
  out.price = kPrices[n];
  out.name = std::string(row->charname);
  return out;
}

void FighterShopPages::on_create() {
  page = 0;
  maxpages = kLastPage;
  // The delay lets the room finish creating its slots before they are filled.
  self().set_timer(0, 1);
}

void FighterShopPages::on_timer(int k) {
  if (k != 0) return;
  World& w = world();
  w.with(o_shop_char_slot, [&](Instance& i) {
    auto* slot = w.behaviour_of<FighterShopSlot>(&i);
    if (!slot) return;
    // Pages and slots count from 0 but display positions from 1, so slot 0 of page 0 is position
    // 1. Positions past the last fighter on the final page get item -1.
    currentitem = page * kSlotsPerPage + slot->itemnum + 1;
    const bool listed = currentitem >= 1 && currentitem <= kFaceCount;
    slot->item = listed ? charord[static_cast<std::size_t>(currentitem)] : -1;
  });
  // Has to follow the loop, because the slots look up their data from the item just written.
  refresh_slots(w, o_shop_char_slot);
}

void FighterShopPages::visit_vars(VarVisitor& v) {
  ShopPages::visit_vars(v);
  v("currentitem", currentitem);
}

void FighterShopSlot::on_create() {
  ShopSlot::on_create();
  bought = 0;
  txtcomprado = texts().get("shop_bought", g().lang);
}

void FighterShopSlot::on_timer(int k) {
  if (k != 0) return;
  const ShopFighter f = scr_shop_char_list(game(), item);
  itemspr = f.picture;
  itemprice = f.price;
  itemdesc = f.name;
  // Stops before the save is read, since an unused slot has no fighter number to form a key from.
  if (empty()) return;
  SaveAccess save(game());
  bought = save.read(save::chars(static_cast<int>(item)), 0) == 1 ? 1 : 0;
}

void FighterShopSlot::on_release(const Touch&) {
  if (empty() || bought == 1) return;
  const int n = static_cast<int>(item);
  // Payment and the ownership entry are handed over in one call; if it fails, the sound, the table
  // and the slot stay untouched.
  if (!spend_money(game(), itemprice, {{save::chars(n), 1}})) return;
  world().audio().play(snd::sn_buy, 100, false);
  // Character select reads this table rather than the save, so without this line the new fighter
  // would stay locked there.
  g().char_.at(static_cast<std::size_t>(n)) = 1;
  bought = 1;
}

void FighterShopSlot::on_draw() {
  if (empty()) return;
  draw_pictures();
  const Box e = edges();
  if (bought == 1)
    draw_label(e.right, e.bottom, txtcomprado, kCyan, HAlign::Right, VAlign::Bottom);
  else
    draw_label(e.right, e.bottom, "$ " + money_text(itemprice), kWhite, HAlign::Right,
               VAlign::Bottom);
  draw_label((e.left + e.right) / 2, e.top + 2, itemdesc, kGreen, HAlign::Center, VAlign::Top);
}

void FighterShopSlot::visit_vars(VarVisitor& v) {
  ShopSlot::visit_vars(v);
  v("bought", bought);
  v("txtcomprado", txtcomprado);
}

void fighter_shop_types(TypeTables& tables) {
  // clang-format off
  static constexpr TypeRow kRows[] = {
  //  number           name                parent  sprite             depth  flags
    {o_shop_char_list, "o_shop_char_list", kNone,  kNone,                 0, 0},
    {o_shop_char_slot, "o_shop_char_slot", kNone,  spr::s_shop_char_slot, 0, 0},
  };
  const TypeBinding bindings[] = {
    {o_shop_char_list, make_behaviour<FighterShopPages>()},
    {o_shop_char_slot, make_behaviour<FighterShopSlot>()},
  };
  // clang-format on
  tables.rows("front end", kRows);
  tables.bind(bindings);
}

}  // namespace qv
