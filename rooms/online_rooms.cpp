#include "rooms/online_rooms.h"

#include "core/match/match_types.h"
#include "core/room_numbers.h"
#include "frontend/front_end_numbers.h"
#include "online/online_numbers.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

// The status screen draws black text: the room is cleared to white.
RoomDef status_room() {
  RoomDef r;
  r.name = std::string(room::name_of(room::rm_server));
  r.colour = kWhite;
  r.instances.push_back({o_server, 0, 0, {}});
  return r;
}

// A menu room of online play: the menus' background, music and view, and the back button.
RoomDef online_menu_room(RoomId id) {
  RoomDef r;
  r.name = std::string(room::name_of(id));
  r.background = RoomBackground{spr::s_bk_menu, 0, 0, false};
  r.instances.push_back({o_menu_config, 0, 0, {}});
  r.instances.push_back({o_button_back, 32, 32, {}});
  return r;
}

RoomDef server_list_room() {
  RoomDef r = online_menu_room(room::rm_server_list);
  r.instances.push_back({o_txt_menu, 0, 24, {{"title", std::string("title_server_list")}}});
  // clang-format off
  //                     type                    x    y
  r.instances.push_back({o_button_server_official, 400, 120, {}});
  r.instances.push_back({o_button_server_second, 400, 190, {}});
  r.instances.push_back({o_button_server_custom, 400, 260, {}});
  r.instances.push_back({o_button_create_private_server, 400, 330, {}});
  r.instances.push_back({o_button_server_help,   740, 360, {}});
  // clang-format on
  r.instances.push_back({o_menu_server, 0, 0, {}});
  return r;
}

// The arena list stands at the left (rows from y 110, 33 px apart); the chat's newest line at
// the bottom right, older ones rising; the lobby's own buttons along the bottom.
RoomDef lobby_room() {
  RoomDef r = online_menu_room(room::rm_client);
  // clang-format off
  //                     type                  x    y
  r.instances.push_back({o_arenas_up,          380, 130, {}});
  r.instances.push_back({o_arenas_down,        380, 270, {}});
  r.instances.push_back({o_online_chat_draw,   420, 320, {}});
  r.instances.push_back({o_button_name,        180, 370, {}});
  r.instances.push_back({o_button_online_char_sel, 400, 370, {}});
  r.instances.push_back({o_online_chat_boton,  620, 370, {}});
  r.instances.push_back({o_button_event,       400,  40, {}});
  // clang-format on
  return r;
}

// The boss record at the left, the rules at the right, Play below them.
RoomDef event_room() {
  RoomDef r = online_menu_room(room::rm_event);
  // clang-format off
  //                     type              x    y
  r.instances.push_back({o_event,          60,  140, {}});
  r.instances.push_back({o_hud_event_boss, 680, 270, {}});
  r.instances.push_back({o_button_play_event, 400, 340, {}});
  // clang-format on
  return r;
}

}  // namespace

void add_online_rooms(RoomOrder& rooms) {
  rooms.fill(room::rm_server, status_room());
  rooms.fill(room::rm_server_list, server_list_room());
  rooms.fill(room::rm_client, lobby_room());
  rooms.fill(room::rm_event, event_room());
}

}  // namespace qv
