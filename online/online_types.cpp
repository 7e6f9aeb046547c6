#include "online/online_types.h"

#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "online/boss_event.h"
#include "online/chat.h"
#include "online/client.h"
#include "online/host_buttons.h"
#include "online/hosted_server.h"
#include "online/join_buttons.h"
#include "online/lobby.h"
#include "online/taunt_lines.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

constexpr TypeId _ = kNone;

// Only online play names most of these, so their numbers are its own block's
// (object_numbers.h); o_client and o_button_waiting_back are named by the match, numbered in
// the core's block.
// clang-format off
constexpr TypeRow kOnlineRows[] = {
//  number                   name                              parent  sprite              depth  flags
  {kServer,                  "o_server",                       _,      _,                  0,     0},
  {kMenuServer,              "o_menu_server",                  _,      _,                  0,     kHidden},
  {o_client,                 "o_client",                       _,      _,               -100,     kPersistent},
  {o_button_waiting_back,    "o_button_waiting_back",          _,      spr::s_button_back, -100,  0},
  {kClientArena,             "o_client_arena",                 _,      spr::s_hud_server_open, 0, 0},
  {kArenasUp,                "o_arenas_up",                    _,      spr::s_button_up,   0,     0},
  {kArenasDown,              "o_arenas_down",                  _,      spr::s_button_down, 0,     0},
  {kOnlineChatDraw,          "o_online_chat_draw",             _,      _,                  0,     0},
  {kOnlineChatInput,         "o_online_chat_input",            _,      _,                  0,     kHidden},
  {kSemillaAuraPc,           "o_semilla_aura_pc",              _,      _,                 -1,     0},
  {kPcQuotes,                "o_pc_nolvek_quotes",             _,      _,                  0,     0},
};
// clang-format on

}  // namespace

void online_types(TypeTables& tables) {
  tables.rows("online", kOnlineRows);
  // clang-format off
  const TypeBinding bindings[] = {
    {kServer,                make_behaviour<HostedServer>()},
    {kMenuServer,            make_behaviour<DedicatedHostWatcher>()},
    {o_client,               make_behaviour<OnlineClient>()},
    {o_button_waiting_back,  make_behaviour<WaitingBackButton>()},
    {kClientArena,           make_behaviour<ArenaButton>()},
    {kArenasUp,              make_behaviour<ArenaArrow>(false)},
    {kArenasDown,            make_behaviour<ArenaArrow>(true)},
    {kOnlineChatDraw,        make_behaviour<ChatDisplay>()},
    {kOnlineChatInput,       make_behaviour<ChatInput>()},
    {kSemillaAuraPc,         make_behaviour<PartnerSeedAura>()},
    {kPcQuotes,              make_behaviour<TauntLines>()},
  };
  // clang-format on
  tables.bind(bindings);
  online_button_types(tables);
  boss_event_types(tables);
}

}  // namespace qv
