#include "rooms/shop_rooms.h"

#include "core/fighter/fight_types.h"
#include "rooms/menu_room_parts.h"

namespace qv {
namespace {

using namespace obj;
using menu_room::kCentre;

RoomDef shop_choice() {
  RoomDef r = menu_room::make("rm_shop_sel");
  menu_room::add_title(r, "title_shop_sel");
  menu_room::add_back(r);
  return r;
}

RoomDef fighter_shop() {
  RoomDef r = menu_room::make("rm_shop_char");
  menu_room::add_title(r, "title_shop");
  menu_room::add_back(r);
  return r;
}

RoomDef item_shop() {
  RoomDef r = menu_room::make("rm_shop_items");
  menu_room::add_title(r, "title_shop");
  menu_room::add_back(r);
  return r;
}

}  // namespace

void add_shop_rooms(RoomOrder& rooms) {
  rooms.replace(shop_choice());
  rooms.replace(fighter_shop());
  rooms.replace(item_shop());
}

}  // namespace qv
