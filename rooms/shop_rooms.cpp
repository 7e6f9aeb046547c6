#include "rooms/shop_rooms.h"

#include "core/room_numbers.h"
#include "frontend/front_end_numbers.h"
#include "rooms/menu_room_parts.h"

namespace qv {
namespace {

using namespace obj;
using menu_room::kCentre;

constexpr double kMoneyX = 714, kMoneyY = 14;  // the money display's amount, top right

// Every shop room: its title, the way back, the money and the (invisible) video receiver.
RoomDef shop_room(const char* title) {
  RoomDef r = menu_room::make();
  menu_room::add_title(r, title);
  menu_room::add_back(r);
  r.instances.push_back({o_hud_money, kMoneyX, kMoneyY, {}});
  r.instances.push_back({o_b_reward, kMoneyX, 360, {}});
  return r;
}

// Ten slots in two rows of five from (left, top), `step` apart; slot k reads left to right, top
// to bottom. A slot is 108 px wide, room for the widest caption ("COMPRADO").
void add_slots(RoomDef& r, TypeId slot, double left, double step, double top = 76) {
  constexpr double kStepY = 140;
  for (int k = 0; k < 10; ++k)
    r.instances.push_back(
        {slot, left + step * (k % 5), top + kStepY * (k / 5), {{"itemnum", double(k)}}});
}

RoomDef shop_choice() {
  RoomDef r = shop_room("title_shop_sel");
  r.instances.push_back({o_button_shop_char, kCentre, 160, {}});
  r.instances.push_back({o_button_shop_items, kCentre, 240, {}});
  return r;
}

// The controller first: the slots are filled by it.
RoomDef fighter_shop() {
  RoomDef r = shop_room("title_shop");
  r.instances.push_back({o_shop_char_list, 0, 0, {}});
  // The five columns centred; the slot's picture hangs 8 px below its position.
  add_slots(r, o_shop_char_slot, 118, 114, 68);
  r.instances.push_back({o_button_shop_left, 70, 216, {}});
  r.instances.push_back({o_button_shop_right, 730, 216, {}});
  return r;
}

RoomDef item_shop() {
  RoomDef r = shop_room("title_shop");
  r.instances.push_back({o_shop_item_list, 0, 0, {}});
  // Wider gaps: one slot's stock stands at its left edge next to its neighbour's price.
  add_slots(r, o_shop_item_slot, 26, 120);
  r.instances.push_back({o_shop_item_action, 700, 120, {}});
  r.instances.push_back({o_button_shop_left, 650, 250, {}});
  r.instances.push_back({o_button_shop_right, 750, 250, {}});
  return r;
}

}  // namespace

void add_shop_rooms(RoomOrder& rooms) {
  rooms.fill(room::rm_shop_sel, shop_choice());
  rooms.fill(room::rm_shop_char, fighter_shop());
  rooms.fill(room::rm_shop_items, item_shop());
}

}  // namespace qv
