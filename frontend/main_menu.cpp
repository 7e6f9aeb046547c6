/*
 * Supplies the actions of the main menu's buttons and decides where the back button leads. A
 * MenuButton calls the action of its row in kMainMenuRows on a release; most only change the room,
 * while some set or clear state first. Going back depends on the current room, on whether a client
 * object exists and on whether a fighter has been chosen.
 */
#include "frontend/main_menu.h"

#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/room_numbers.h"
#include "engine/prompt/prompts.h"
#include "frontend/front_end_numbers.h"
#include "frontend/menu_button.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

constexpr RoomId kMenu = room::rm_menu;
constexpr RoomId kCharSel = room::rm_char_sel;
constexpr RoomId kLobby = room::rm_client;
constexpr RoomId kEvent = room::rm_event;

// Leaves the game server: the client object goes (its destroy closes the connection).
void leave_server(World& w, Globals& g) {
  // With no client object the loop visits nothing, and only the socket number is reset.
  w.with(o_client, [&](Instance& c) { w.destroy(c); });
  g.clientsocket = 0;
}

void to_room(MenuButton& b, RoomId room) {
  b.world().goto_room(room);
}

void quick_match(MenuButton& b) {
  to_room(b, kCharSel);
}

// A tournament left from before is destroyed first, so that the new one starts from its creation
// state and no second one runs beside it.
void tournament(MenuButton& b) {
  World& w = b.world();
  w.with(o_tournament, [&](Instance& t) { w.destroy(t); });
  w.create(o_tournament, 0, 0);
  to_room(b, kCharSel);
}

void practice(MenuButton& b) {
  // MenuResetStatsBehaviour sets this flag to 0 when it is created, so it is raised here, on the
  // way out of the menu. The target is the next room in the room order; putting another room after
  // the menu would change where practice leads.
  b.g().practice = 1;
  b.world().goto_next_room();
}

void settings(MenuButton& b) {
  to_room(b, room::rm_settings);
}

void shop(MenuButton& b) {
  to_room(b, room::rm_shop_sel);
}

void servers(MenuButton& b) {
  to_room(b, room::rm_server_list);
}

// Our own credits, in English whatever the language.
void credits(MenuButton& b) {
  Prompts& p = b.prompts();
  p.show_message(
      "Quarvex is an independent game. Every name, fighter and picture in it is our own "
      "invention; any likeness to other works is coincidence. No part of it may be sold "
      "without its authors' leave.");
  p.show_message(
      "Sprites by: the Quarvex team. Every fighter, face, scenery and button is painted by the "
      "game's own code at run time.");
  p.show_message(
      "Music by: the Quarvex team. Every tune and sound is synthesised by the game's own code "
      "at run time.");
}

// Adapts go_back to the signature of a row's action, so go_back itself can be called without a
// button.
void back(MenuButton& b) {
  go_back(b.world(), b.g());
}

// The seven menu buttons share this picture and differ by caption. The back button has its own
// picture and tests the gate on release only, so it still shows as pressed while global.usemenu is
// 0.
constexpr SpriteId kMenuButton = spr::s_button_menu;

// clang-format off
const ButtonRow kMainMenuRows[] = {
//  type                name                   sprite             gate                   click          look               caption           action
  {o_button_quickmatch, "o_button_quickmatch", kMenuButton,        Gate::PressAndRelease, Click::Always, Look::Caption,     "btn_quickmatch", quick_match},
  {o_button_tournament, "o_button_tournament", kMenuButton,        Gate::PressAndRelease, Click::Always, Look::Caption,     "btn_tournament", tournament},
  {o_button_practice,   "o_button_practice",   kMenuButton,        Gate::PressAndRelease, Click::Always, Look::Caption,     "btn_practice",   practice},
  {o_button_settings,   "o_button_settings",   kMenuButton,        Gate::PressAndRelease, Click::Always, Look::Caption,     "btn_settings",   settings},
  {o_button_shop,       "o_button_shop",       kMenuButton,        Gate::PressAndRelease, Click::Always, Look::Caption,     "btn_shop",       shop},
  {o_button_credits,    "o_button_credits",    kMenuButton,        Gate::PressAndRelease, Click::Always, Look::Caption,     "btn_credits",    credits},
  {o_button_servers,    "o_button_servers",    kMenuButton,        Gate::PressAndRelease, Click::Always, Look::Caption,     "btn_servers",    servers},
  {o_button_back,       "o_button_back",       spr::s_button_back, Gate::ReleaseOnly,     Click::Always, Look::PictureOnly, "",               back},
};
// clang-format on

}  // namespace

void main_menu_types(TypeTables& tables) {
  add_button_rows(tables, kMainMenuRows);
}

void go_back(World& w, Globals& g) {
  // A tournament ends whatever room the player backs out of, so this stands before the choice by
  // room.
  w.with(o_tournament, [&](Instance& t) { w.destroy(t); });
  const RoomId room = w.room();
  // Character select is part of a server visit only while a client object exists. Without one, it
  // falls through to the last branch and leads to the menu.
  if (room == kCharSel && w.exists(o_client)) {
    // No fighter chosen since the menu: the player backs out of the server altogether.
    if (g.p1obj == kNone) {
      leave_server(w, g);
      w.goto_room(kMenu);
    } else {
      // With a fighter already chosen, the client object is kept and the player returns to the
      // lobby still connected.
      w.goto_room(kLobby);
    }
  } else if (room == kLobby) {
    leave_server(w, g);
    g.servoficial = 0;
    w.goto_room(kMenu);
  } else if (room == kEvent) {
    // The client object is left alone here too, so the lobby finds it as it was.
    w.goto_room(kLobby);
  } else {
    w.goto_room(kMenu);
  }
}

}  // namespace qv
