/*
 * Gives each button of the server list and the lobby its action as a small free function and ties
 * the two together in one table, kRows. online_button_types hands that table to
 * add_online_buttons, which binds an OnlineButton to each row; a release over the button then
 * calls the row's function with the button itself, through which the game, prompts and globals are
 * reached. The rows that open or join a server have no gate, so they answer even while usemenu is
 * 0, unlike the three lobby rows.
 */
#include "online/join_buttons.h"

#include "core/object_numbers.h"
#include "core/text_table.h"
#include "engine/prompt/prompts.h"
#include "online/chat.h"
#include "online/connect.h"
#include "online/hosting.h"
#include "online/lobby.h"
#include "online/online_button.h"
#include "online/online_numbers.h"
#include "qv_build_settings.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

// The same number as kLanHostPort, so a player who keeps the default reaches a LAN host that kept
// its own.
constexpr double kTypedPortDefault = 8636;

// servoficial is set before the connect call, so whatever runs during it already sees the new
// value.
void official(OnlineButton& b) {
  b.g().servoficial = 1;
  scr_connect_to_server(b.game(), build::kOfficialServerHost, kOfficialServerPort);
}

void second(OnlineButton& b) {
  b.prompts().show_message(b.texts().get("note_second_server", b.g().lang));
  b.g().servoficial = 1;
  scr_connect_to_server(b.game(), build::kSecondServerAddress, kSecondServerPort);
}

// Clears servoficial first, since an earlier press on one of the fixed servers may have left it at
// 1.
void typed(OnlineButton& b) {
  b.g().servoficial = 0;
  Prompts& p = b.prompts();
  const std::string host = p.get_text("IP: ", "");
  const double port = p.get_number("Port: ", kTypedPortDefault);
  scr_connect_to_server(b.game(), host, port);
}

void host_lan(OnlineButton& b) {
  host_lan_server(b.game());
}

void help(OnlineButton& b) {
  b.prompts().show_message(
      "You need to give your local IP to other players connected to your WIFI/LOCAL Network. To "
      "see your IP go to: Settings/About Device/Status/IP Adress.");
}

void name(OnlineButton& b) {
  change_nick_name(b.game());
}

void fighter(OnlineButton& b) {
  change_fighter(b.game());
}

void chat(OnlineButton& b) {
  open_chat_prompt(b.game());
}

using G = OnlineGate;
// clang-format off
const OnlineButtonRow kRows[] = {
// type                            name                              sprite               gate                click  caption                     action
  {o_button_server_official,       "o_button_server_official",       spr::s_button_menu,  G::None,            true,  "btn_server_official",      official},
  {o_button_server_second,         "o_button_server_second",         spr::s_button_menu,  G::None,            true,  "btn_server_second",        second},
  {o_button_server_custom,         "o_button_server_custom",         spr::s_button_menu,  G::None,            true,  "btn_server_custom",        typed},
  {o_button_create_private_server, "o_button_create_private_server", spr::s_button_menu,  G::None,            true,  "button_create_lan_server", host_lan},
  {o_button_server_help,           "o_button_server_help",           spr::s_button_help,  G::None,            false, "",                         help},
  {o_button_name,                  "o_button_name",                  spr::s_button_lobby, G::PressAndRelease, true,  "btn_change_name",          name},
  {o_button_online_char_sel,       "o_button_online_char_sel",       spr::s_button_lobby, G::ReleaseOnly,     true,  "btn_change_char",          fighter},
  {o_online_chat_boton,            "o_online_chat_boton",            spr::s_button_lobby, G::PressAndRelease, true,  "btn_chat",                 chat},
};
// clang-format on

}  // namespace

// Each bound button keeps a pointer to its row, so kRows has to stay at namespace scope; a table
// local to this function would leave those pointers dangling.
void online_button_types(TypeTables& tables) {
  add_online_buttons(tables, kRows);
}

}  // namespace qv
