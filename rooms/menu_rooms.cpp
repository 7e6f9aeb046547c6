#include "rooms/menu_rooms.h"

#include <string>

#include "core/room_numbers.h"
#include "frontend/front_end_numbers.h"
#include "rooms/menu_room_parts.h"
#include "rooms/shop_rooms.h"
#include "rooms/tournament_rooms.h"

namespace qv {
namespace {

using namespace obj;

using menu_room::add_back;
using menu_room::add_title;
using menu_room::kCentre;

RoomDef main_menu() {
  RoomDef r = menu_room::make();
  // The reset runs on every entry to the menu, and only here: character select must keep the
  // practice flag and the chosen fighter.
  r.instances.push_back({o_menu_reset_stats, 0, 0, {}});
  // clang-format off
  const TypeId buttons[] = {o_button_quickmatch, o_button_tournament, o_button_practice,
                            o_button_servers,  o_button_shop,     o_button_settings, o_button_credits};
  // clang-format on
  double y = 62;
  for (TypeId b : buttons) {
    r.instances.push_back({b, kCentre, y, {}});
    y += 46;
  }
  return r;
}

RoomDef char_select() {
  RoomDef r = menu_room::make();
  add_back(r);
  // The arrow first: the face buttons read the display order from it.
  r.instances.push_back({o_sel_up, 580, 72, {}});
  r.instances.push_back({o_sel_down, 580, 124, {}});
  // Two rows of six faces. The buttons take the page's positions in this instance order; each
  // stands where its position reads left to right, top to bottom.
  constexpr double kFaceX = 256, kFaceY = 52, kFaceStep = 48;
  const int positions[12] = {1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11, 12};
  for (int pos : positions) {
    const int k = pos - 1;
    r.instances.push_back({o_boton_personaje,
                           kFaceX + kFaceStep * (k % 6),
                           kFaceY + kFaceStep * (k / 6),
                           {{"char", double(pos)}}});
  }
  r.instances.push_back({o_sel_personaje_p1, 190, 300, {}});
  r.instances.push_back({o_sel_personaje_pc, 610, 300, {}});
  r.instances.push_back({o_button_go, kCentre, 356, {}});
  return r;
}

RoomDef map_select() {
  RoomDef r = menu_room::make();
  add_title(r, "title_map_sel");
  add_back(r);
  r.instances.push_back({o_map_sel, kCentre, 190, {}});
  r.instances.push_back({o_map_sel_izq, 200, 190, {}});
  r.instances.push_back({o_map_sel_der, 600, 190, {}});
  r.instances.push_back({o_button_map_sel_go, kCentre, 340, {}});
  return r;
}

RoomDef settings() {
  RoomDef r = menu_room::make();
  add_title(r, "title_settings");
  add_back(r);
  // Wider than a menu button: "GRAFICOS RAPIDOS: OFF" must fit.
  const TypeId buttons[] = {o_button_controles, o_button_difficulty, o_button_apsurface,
                            o_button_volmusica};
  double y = 120;
  for (TypeId b : buttons) {
    r.instances.push_back({b, kCentre, y, {{"image_xscale", 1.5}}});
    y += 60;
  }
  return r;
}

}  // namespace

void add_menu_rooms(RoomOrder& rooms) {
  rooms.fill(room::rm_menu, main_menu());
  rooms.fill(room::rm_char_sel, char_select());
  rooms.fill(room::rm_map_sel, map_select());
  rooms.fill(room::rm_settings, settings());
  add_tournament_rooms(rooms);
  add_shop_rooms(rooms);
}

}  // namespace qv
