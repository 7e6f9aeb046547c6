/*
 * Holds what the fighter shop and the item shop have in common: turning pages, the slots' state
 * and drawing, and the buttons that lead to either shop. An arrow finds the room's page
 * controller, changes its page within bounds and starts its timer 0, which fills the page. The
 * slots only keep and draw what they were given, so a changed page shows once they have been
 * filled again.
 */
#include "frontend/shop_parts.h"

#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "engine/sprite_table.h"
#include "engine/var_visitor.h"
#include "frontend/front_end_numbers.h"
#include "frontend/menu_button.h"
#include "frontend/menu_text.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

// The page controller of whichever shop this room is.
ShopPages* pages_here(World& w) {
  // A room is expected to hold one of the two lists; if both were present the fighter list would
  // win, and with neither the result is null, which the callers check.
  if (auto* p = w.first_behaviour<ShopPages>(o_shop_char_list)) return p;
  return w.first_behaviour<ShopPages>(o_shop_item_list);
}

// Pages run from 0 to maxpages inclusive: with maxpages 2, a step right from page 2 gives 3 and is
// refused. The click sounds before that test, so an arrow at its end is still heard. The page must
// be stored before the timer runs, since the refill works from it.
void turn_page(MenuButton& b, double by) {
  World& w = b.world();
  w.audio().play(snd::sn_click, 100, false);
  ShopPages* p = pages_here(w);
  if (!p) return;
  const double to = p->page + by;
  if (to < 0 || to > p->maxpages) return;
  p->page = to;
  p->self().set_timer(0, 1);
}
void page_left(MenuButton& b) {
  turn_page(b, -1);
}
void page_right(MenuButton& b) {
  turn_page(b, 1);
}
// The arrows' alphas mirror the bounds in turn_page: half opacity means that a click would not
// turn the page. Without a controller both arrows are dimmed.
double left_alpha(MenuButton& b) {
  ShopPages* p = pages_here(b.world());
  return p && p->page > 0 ? 1 : 0.5;
}
double right_alpha(MenuButton& b) {
  ShopPages* p = pages_here(b.world());
  return p && p->page < p->maxpages ? 1 : 0.5;
}

void to_fighter_shop(MenuButton& b) {
  b.world().goto_room(room::rm_shop_char);
}
void to_item_shop(MenuButton& b) {
  b.world().goto_room(room::rm_shop_items);
}

constexpr SpriteId kMenuButton = spr::s_button_menu;

// clang-format off
const ButtonRow kShopRows[] = {
//  type                name                   sprite               gate        click          look               caption           action           live     alpha
  {o_button_shop_char,  "o_button_shop_char",  kMenuButton,         Gate::None, Click::Always, Look::Caption,     "btn_shop_char",  to_fighter_shop, nullptr, nullptr},
  {o_button_shop_items, "o_button_shop_items", kMenuButton,         Gate::None, Click::Always, Look::Caption,     "btn_shop_items", to_item_shop,    nullptr, nullptr},
  {o_button_shop_left,  "o_button_shop_left",  spr::s_button_left,  Gate::None, Click::ByAction, Look::PictureOnly, "",             page_left,       nullptr, left_alpha},
  {o_button_shop_right, "o_button_shop_right", spr::s_button_right, Gate::None, Click::ByAction, Look::PictureOnly, "",             page_right,      nullptr, right_alpha},
};
// clang-format on

}  // namespace

void ShopPages::visit_vars(VarVisitor& v) {
  v("page", page);
  v("maxpages", maxpages);
}

// Resets the slot to the state that empty() recognises. itemnum is left alone because it comes
// from the room.
void ShopSlot::on_create() {
  self().image_speed = 0;
  item = -1;
  itemspr = spr::s_empty;
  itemprice = 0;
  itemdesc.clear();
}

void ShopSlot::on_press(const Touch&) {
  self().image_index = 1;
}

void ShopSlot::on_release_anywhere(const Touch&) {
  self().image_index = 0;
}

void ShopSlot::visit_vars(VarVisitor& v) {
  v("itemnum", itemnum);
  v("item", item);
  v("itemspr", itemspr);
  v("itemprice", itemprice);
  v("itemdesc", itemdesc);
}

double ShopSlot::width() const {
  const SpriteInfo* s = sprites().find(self().sprite_index);
  return s ? s->width : 0;
}
double ShopSlot::height() const {
  const SpriteInfo* s = sprites().find(self().sprite_index);
  return s ? s->height : 0;
}
// Takes the sprite's origin off the position: x 100 with an x origin of 20 and a width of 64 spans
// 80 to 144. An unknown sprite gives a box of no size at the slot's position.
Box ShopSlot::edges() const {
  const SpriteInfo* s = sprites().find(self().sprite_index);
  const double left = self().x - (s ? s->xorigin : 0), top = self().y - (s ? s->yorigin : 0);
  return {left, top, left + width(), top + height()};
}

void ShopSlot::draw_pictures() {
  World& w = world();
  Instance& me = self();
  w.draw_self(me);
  if (Renderer* r = w.renderer())
    r->sprite(static_cast<SpriteId>(itemspr), me.image_index, me.x + width() / 2,
              me.y + height() - 12);
}

void ShopSlot::draw_label(double x, double y, const std::string& text, Colour colour, HAlign h,
                          VAlign v) {
  Renderer* r = world().renderer();
  if (!r || text.empty()) return;
  TextStyle style;
  style.font = kButtonFont;
  style.halign = h;
  style.valign = v;
  // Black goes first and the coloured copy over it, both from one style, so font and alignment
  // cannot differ between them.
  for (Colour& c : style.colours) c = kBlack;
  r->text(x, y, text, style);
  for (Colour& c : style.colours) c = colour;
  r->text(x - 1, y - 1, text, style);
}

void refresh_slots(World& world, TypeId slot_type) {
  world.with(slot_type, [](Instance& s) { s.set_timer(0, 1); });
}

void shop_part_types(TypeTables& tables) {
  add_button_rows(tables, kShopRows);
}

}  // namespace qv
