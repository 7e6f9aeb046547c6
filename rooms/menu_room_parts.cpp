/*
 * Builds the common parts of a menu room: make returns the RoomDef to start from, and add_title
 * and add_back append to its instances, so the order of calls is the order of the instances.
 */
#include "rooms/menu_room_parts.h"

#include "frontend/front_end_numbers.h"
#include "qv_sprite_ids.h"

namespace qv::menu_room {

namespace {
constexpr double kTitleY = 24;              // the room title's line
constexpr double kBackX = 32, kBackY = 32;  // the back button, top left
}  // namespace

RoomDef make() {
  RoomDef r;
  r.background = RoomBackground{spr::s_bk_menu, 0, 0, false};
  r.instances.push_back({obj::o_menu_config, 0, 0, {}});
  return r;
}

void add_title(RoomDef& r, const char* key) {
  r.instances.push_back({obj::o_txt_menu, 0, kTitleY, {{"title", std::string(key)}}});
}

void add_back(RoomDef& r) {
  r.instances.push_back({obj::o_button_back, kBackX, kBackY, {}});
}

}  // namespace qv::menu_room
