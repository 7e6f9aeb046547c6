/*
 * Sells, equips and describes items. The list object numbers the slots one frame after creation
 * and has them refreshed; each slot then loads its price, stock and equipped mark on its timer 0.
 * A release on a slot does what the selector's current frame says. Stock and the equipped item are
 * held both in Globals and in the save file, so buying and equipping must change both.
 */
#include "frontend/item_shop.h"

#include "core/globals.h"
#include "core/item_table.h"
#include "core/save_file.h"
#include "core/text_table.h"
#include "engine/prompt/prompts.h"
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

// These values are the selector's frame numbers and also the indexes of the two tables below, so
// all of them must keep the same order.
enum Mode { kBuy = 0, kUse = 1, kDetails = 2 };

constexpr const char* kModeKeys[3] = {"shop_mode_buy", "shop_mode_use", "shop_mode_details"};
constexpr double kModeCaptionY[3] = {2, 24, 48};  // below the selector's top

// A room without a selector counts as buy mode. The frame is a double, so the cast drops any
// fraction.
int mode_here(World& w) {
  const Instance* sel = w.first(o_shop_item_action);
  return sel ? static_cast<int>(sel->image_index) : kBuy;
}

void click(World& w) {
  w.audio().play(snd::sn_click, 100, false);
}

}  // namespace

// Entry 0 is a filler that lets display positions count from 1.
ItemOrder scr_item_ord() {
  ItemOrder order{};
  for (int k = 1; k <= kItemCount; ++k) order[static_cast<std::size_t>(k)] = k;
  return order;
}

// The wait of one frame lets the timer find slots that are created after this object in the same
// frame.
void ItemShopPages::on_create() {
  page = 0;
  maxpages = 0;
  self().set_timer(0, 1);
}

void ItemShopPages::on_timer(int k) {
  if (k != 0) return;
  World& w = world();
  // Slots count from 0 and the order from 1: slot 0 takes entry 1 and slot 7 takes entry 8. A slot
  // past the last item gets -1, which is no item.
  w.with(o_shop_item_slot, [&](Instance& i) {
    auto* slot = w.behaviour_of<ItemShopSlot>(&i);
    if (!slot) return;
    const int n = static_cast<int>(slot->itemnum) + 1;
    slot->item = n >= 1 && n <= kItemCount ? itemord[static_cast<std::size_t>(n)] : -1;
  });
  // This comes after the loop because the slots load their data by the item number just given.
  refresh_slots(w, o_shop_item_slot);
}

void ItemShopSlot::on_create() {
  ShopSlot::on_create();
  cantidad = 0;
  enuso = 0;
  txtuso = texts().get("shop_in_use", g().lang);
}

// The row is copied before the empty check, so a slot left without an item does not keep the
// picture and price of an earlier one.
void ItemShopSlot::on_timer(int k) {
  if (k != 0) return;
  const ShopItem row = scr_shop_item_list(game(), item);
  itemspr = row.itemspr;
  itemprice = row.itemprice;
  itemdesc = row.itemdesc;
  if (empty()) return;
  Globals& gl = g();
  const int n = static_cast<int>(item);
  // One save access serves both reads. They also bring the globals up to date, which is why buy
  // and equip can test the stock without opening the file.
  SaveAccess save(game());
  cantidad = save.read_amount(save::objitems(n), 0);
  gl.objitem.at(static_cast<std::size_t>(n)) = cantidad;
  gl.p1inventoryslot = save.read_amount(save::kCurrentItem, 0);
  enuso = gl.p1inventoryslot == item ? 1 : 0;
}

void ItemShopSlot::on_release(const Touch&) {
  // Both checks come before the mode is looked at, because buy and equip use the item number as an
  // index.
  if (empty() || !item_row(item)) return;
  switch (mode_here(world())) {
    case kBuy:
      buy();
      break;
    case kUse:
      equip();
      break;
    case kDetails:
      click(world());
      prompts().show_message(itemdesc);
      break;
  }
}

void ItemShopSlot::buy() {
  const int n = static_cast<int>(item);
  double& stock = g().objitem.at(static_cast<std::size_t>(n));
  // The new stock is saved together with the new money, and the counts in memory change only on
  // success. With stock 2, price 100 and money 250, the file gets 3 and 150, then both counts
  // become 3. On failure there is no sound and no change.
  if (!spend_money(game(), itemprice, {{save::objitems(n), stock + 1}})) return;
  world().audio().play(snd::sn_buy, 100, false);
  stock += 1;
  cantidad += 1;
}

// An item that is out of stock cannot be equipped, and then not even the click is heard. Equipping
// takes nothing from the stock.
void ItemShopSlot::equip() {
  Globals& gl = g();
  if (gl.objitem.at(static_cast<std::size_t>(item)) <= 0) return;
  World& w = world();
  click(w);
  gl.p1inventoryslot = item;
  gl.p1inventoryspr = itemspr;
  save_write(game(), save::kCurrentItem, item);
  // The loop clears the mark on this slot too, so its own mark has to be set afterwards. Only one
  // slot can then show as in use.
  w.with(o_shop_item_slot, [&](Instance& i) {
    if (auto* s = w.behaviour_of<ItemShopSlot>(&i)) s->enuso = 0;
  });
  enuso = 1;
}

void ItemShopSlot::on_draw() {
  if (empty()) return;
  draw_pictures();
  const Box e = edges();
  draw_label(e.right, e.bottom, "$ " + money_text(itemprice), kWhite, HAlign::Right,
             VAlign::Bottom);
  // Stock of zero draws no label, so an item the player does not own shows its price alone.
  if (cantidad > 0)
    draw_label(e.left, e.bottom, "x" + money_text(cantidad), kWhite, HAlign::Left, VAlign::Bottom);
  if (enuso == 1)
    draw_label((e.left + e.right) / 2, e.top + 2, txtuso, kRed, HAlign::Center, VAlign::Top);
}

void ItemShopSlot::visit_vars(VarVisitor& v) {
  ShopSlot::visit_vars(v);
  v("cantidad", cantidad);
  v("enuso", enuso);
  v("txtuso", txtuso);
}

void ItemShopMode::on_create() {
  // The frame is the mode, so it must not advance by itself as an animation would.
  self().image_speed = 0;
  self().image_index = kBuy;
  for (int m = 0; m < 3; ++m) captions[m] = texts().get(kModeKeys[m], g().lang);
}

void ItemShopMode::on_press(const Touch&) {
  Instance& me = self();
  // Goes 0, 1, 2 and back to 0. The slots read the frame at their next release, so they need no
  // notice of the change.
  me.image_index = (static_cast<int>(me.image_index) + 1) % 3;
  click(world());
}

void ItemShopMode::on_draw() {
  World& w = world();
  Instance& me = self();
  w.draw_self(me);
  Renderer* r = w.renderer();
  if (!r) return;
  TextStyle style;
  style.font = kButtonFont;
  style.halign = HAlign::Center;
  // All three captions are drawn in every mode; just the frame of the picture differs.
  for (int m = 0; m < 3; ++m) r->text(me.x, me.y + kModeCaptionY[m], captions[m], style);
}

void ItemShopMode::visit_vars(VarVisitor& v) {
  double mode = self().image_index;
  v("mode", mode);
}

void item_shop_types(TypeTables& tables) {
  // clang-format off
  static constexpr TypeRow kRows[] = {
  //  number             name                  parent  sprite                   depth  flags
    {o_shop_item_list,   "o_shop_item_list",   kNone,  kNone,                       0, 0},
    {o_shop_item_slot,   "o_shop_item_slot",   kNone,  spr::s_shop_slot,            0, 0},
    {o_shop_item_action, "o_shop_item_action", kNone,  spr::s_shop_item_action,     0, 0},
  };
  const TypeBinding bindings[] = {
    {o_shop_item_list,   make_behaviour<ItemShopPages>()},
    {o_shop_item_slot,   make_behaviour<ItemShopSlot>()},
    {o_shop_item_action, make_behaviour<ItemShopMode>()},
  };
  // clang-format on
  tables.rows("front end", kRows);
  tables.bind(bindings);
}

}  // namespace qv
