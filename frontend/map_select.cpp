/*
 * Lets the player page through the map pictures and starts the fight in the chosen room. The
 * picker's frame is the real state: the arrows change it, the picker's step turns it into a room
 * number, and Done goes to that room. Each arrow's alpha uses the same limit as its action.
 */
#include "frontend/map_select.h"

#include <cmath>

#include "core/room_numbers.h"
#include "engine/var_visitor.h"
#include "frontend/front_end_numbers.h"
#include "frontend/menu_button.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

// Frames are added to this number, so the map rooms must be numbered in a row, in the order of the
// frames.
constexpr double kFirstMap = room::rm_map_1;

Instance* picker(World& w) {
  return w.first(o_map_sel);
}

// Frames count from 0, so a picture of four frames ends at 3. An unknown sprite gives 0, which
// keeps next_map on the first map.
double last_frame(World& w, const Instance& p) {
  const SpriteInfo* s = w.sprites().find(p.sprite_index);
  return s ? s->frames - 1 : 0;
}

void previous_map(MenuButton& b) {
  if (Instance* p = picker(b.world()); p && p->image_index > 0) p->image_index -= 1;
}

void next_map(MenuButton& b) {
  Instance* p = picker(b.world());
  if (p && p->image_index < last_frame(b.world(), *p)) p->image_index += 1;
}

// At half alpha the arrow still takes a release: it clicks, but the frame stays where it is.
double left_alpha(MenuButton& b) {
  Instance* p = picker(b.world());
  return p && p->image_index > 0 ? 1 : 0.5;
}

double right_alpha(MenuButton& b) {
  Instance* p = picker(b.world());
  return p && p->image_index < last_frame(b.world(), *p) ? 1 : 0.5;
}

// Without a picker in the room the fight takes place in the first map.
void start_fight(MenuButton& b) {
  auto* p = b.world().first_behaviour<MapPicker>(o_map_sel);
  b.world().goto_room(static_cast<RoomId>(p ? p->map : kFirstMap));
}

// clang-format off
const ButtonRow kMapRows[] = {
//  type                name                   sprite                gate        click          look               caption     action
  {o_map_sel_izq,       "o_map_sel_izq",       spr::s_button_left,   Gate::None, Click::Always, Look::PictureOnly, "",         previous_map, nullptr, left_alpha},
  {o_map_sel_der,       "o_map_sel_der",       spr::s_button_right,  Gate::None, Click::Always, Look::PictureOnly, "",         next_map,     nullptr, right_alpha},
  {o_button_map_sel_go, "o_button_map_sel_go", spr::s_button_small,  Gate::None, Click::None,   Look::Caption,     "btn_done", start_fight},
};
// clang-format on

}  // namespace

void MapPicker::on_create() {
  // The animation is stopped because the frame is the player's choice.
  self().image_speed = 0;
  self().image_index = 0;
}

void MapPicker::on_step() {
  // With the first map at room 16, frame 2 gives room 18.
  map = kFirstMap + std::floor(self().image_index);
}

void MapPicker::visit_vars(VarVisitor& v) {
  v("map", map);
}

void map_select_types(TypeTables& tables) {
  tables.row("front end", {o_map_sel, "o_map_sel", kNone, spr::s_map_sel, 0, 0});
  tables.bind(o_map_sel, make_behaviour<MapPicker>());
  add_button_rows(tables, kMapRows);
}

}  // namespace qv
