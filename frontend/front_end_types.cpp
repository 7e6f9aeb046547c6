/*
 * Registers the front end's object types, so that the engine can create each by number with its
 * behaviour. Six types are added and bound directly; the others come from the registration
 * function of their own menu or shop module. The number table is built from the same list as the
 * type constants and is checked at compile time. The money popup is attached to the game last, for
 * money code to find through its neighbours.
 */
#include "frontend/front_end_types.h"

#include "core/core_numbers.h"
#include "core/game.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "frontend/ads_controller.h"
#include "frontend/advert_room.h"
#include "frontend/char_select.h"
#include "frontend/fighter_shop.h"
#include "frontend/front_end_numbers.h"
#include "frontend/item_shop.h"
#include "frontend/main_menu.h"
#include "frontend/map_select.h"
#include "frontend/menu_objects.h"
#include "frontend/menu_reset_stats.h"
#include "frontend/money_display.h"
#include "frontend/money_popup.h"
#include "frontend/settings_buttons.h"
#include "frontend/shop_parts.h"
#include "frontend/tournament.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

// Stands for both "no parent" and "no sprite", to keep the columns of the row table narrow.
constexpr TypeId _ = kNone;

// The list is included with QV_TYPE making a number and its name as text, so a type added to the
// .def file gets its constant and its entry here together.
constexpr NumberName kFrontEndNumbers[] = {
#define QV_TYPE(name, number) {number, #name},
#include "frontend/front_end_types.def"
#undef QV_TYPE
};
// A number that fails the check against the two blocks stops the build.
static_assert(numbers_are_clear(kFrontEndNumbers, kFrontEndBlock, kOnlineBlock));

// The match names the first two, so their numbers are the core's (match_types.def); the others'
// are the front end's (front_end_types.def).
// clang-format off
constexpr TypeRow kFrontEndRows[] = {
//  number             name                  parent  sprite                depth  flags
  {o_ads_controller,   "o_ads_controller",   _,      _,                        0, kPersistent},
  {o_hud_add_money,    "o_hud_add_money",    _,      spr::s_hud_add_money,  -950, 0},
  {o_menu_reset_stats, "o_menu_reset_stats", _,      _,                        0, 0},
  {o_adbreak_int,      "o_adbreak_int",      _,      _,                        0, 0},
  {o_menu_config,      "o_menu_config",      _,      _,                        0, 0},
  {o_txt_menu,         "o_txt_menu",         _,      _,                        0, 0},
};
// clang-format on

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const obj::NumberName> front_end_numbers() {
  return kFrontEndNumbers;
}

void front_end_types(TypeTables& tables, Game& game) {
  // Each of the six types needs an entry in both tables: the row gives its name, sprite, depth and
  // flags, the binding gives its behaviour.
  tables.rows("front end", kFrontEndRows);
  // clang-format off
  const TypeBinding bindings[] = {
    {o_ads_controller,   make_behaviour<AdsController>()},
    {o_hud_add_money,    make_behaviour<MoneyPopupFields>()},
    {o_menu_reset_stats, make_behaviour<MenuResetStatsBehaviour>()},
    {o_adbreak_int,      make_behaviour<AdBreak>()},
    {o_menu_config,      make_behaviour<MenuConfig>()},
    {o_txt_menu,         make_behaviour<RoomTitle>()},
  };
  // clang-format on
  tables.bind(bindings);
  main_menu_types(tables);
  char_select_types(tables);
  map_select_types(tables);
  settings_types(tables);
  tournament_types(tables);
  shop_part_types(tables);
  fighter_shop_types(tables);
  item_shop_types(tables);
  money_display_types(tables);
  // It must be static: pay_money fetches it by pointer long after this function has returned.
  static MoneyPopupDisplay money_popup;  // holds nothing: one serves every game
  game.neighbours.money_popup.attach(money_popup);
}

}  // namespace qv
