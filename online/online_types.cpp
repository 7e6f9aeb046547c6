/*
 * Registers online play's object types with the engine's type tables in two halves: data rows for
 * name, sprite, depth and flags, and bindings that attach a behaviour class to each number.
 * online_types adds both halves for the types listed here, then lets the button and boss event
 * code add their own. The numbers come from online_types.def, which is included again here to
 * build a table of names.
 */
#include "online/online_types.h"

#include "core/core_numbers.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "online/boss_event.h"
#include "online/chat.h"
#include "online/client.h"
#include "online/host_buttons.h"
#include "online/hosted_server.h"
#include "online/join_buttons.h"
#include "online/lobby.h"
#include "online/online_numbers.h"
#include "online/taunt_lines.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

// Stands for "none" in the parent and sprite columns, to keep the table narrow.
constexpr TypeId _ = kNone;

// The macro turns every entry of the .def file into a number and its spelled name.
// online_numbers.h builds the constants from the same file, so a type added there shows up in both
// without further work.
constexpr NumberName kOnlineNumbers[] = {
#define QV_TYPE(name, number) {number, #name},
#include "online/online_types.def"
#undef QV_TYPE
};
// Checked while compiling, so a number in the .def file that breaks the block's rules stops the
// build instead of surfacing in play.
static_assert(numbers_are_clear(kOnlineNumbers, kOnlineBlock, kOnlineBlockEnd));

// Only online play names most of these, so their numbers are its own block's
// (online_types.def); o_client and o_button_waiting_back are named by the match, numbered in
// the core's block.
// clang-format off
constexpr TypeRow kOnlineRows[] = {
//  number                name                     parent  sprite              depth  flags
  {o_server,              "o_server",              _,      _,                  0,     0},
  {o_menu_server,         "o_menu_server",         _,      _,                  0,     kHidden},
  {o_client,              "o_client",              _,      _,               -100,     kPersistent},
  {o_button_waiting_back, "o_button_waiting_back", _,      spr::s_button_back, -100,  0},
  {o_client_arena,        "o_client_arena",        _,      spr::s_hud_server_open, 0, 0},
  {o_arenas_up,           "o_arenas_up",           _,      spr::s_button_up,   0,     0},
  {o_arenas_down,         "o_arenas_down",         _,      spr::s_button_down, 0,     0},
  {o_online_chat_draw,    "o_online_chat_draw",    _,      _,                  0,     0},
  {o_online_chat_input,   "o_online_chat_input",   _,      _,                  0,     kHidden},
  {o_semilla_aura_pc,     "o_semilla_aura_pc",     _,      _,                 -1,     0},
  {o_pc_nolvek_quotes,    "o_pc_nolvek_quotes",    _,      _,                  0,     0},
};
// clang-format on

}  // namespace

// The span points at a table with static lifetime, so callers may keep it.
std::span<const obj::NumberName> online_numbers() {
  return kOnlineNumbers;
}

// Every type in kOnlineRows has an entry in the bindings too; a new type needs both, as a row
// alone gives it no behaviour here. The two arrows share one class and differ only in the flag
// passed: false for up, true for down.
void online_types(TypeTables& tables) {
  tables.rows("online", kOnlineRows);
  // clang-format off
  const TypeBinding bindings[] = {
    {o_server,              make_behaviour<HostedServer>()},
    {o_menu_server,         make_behaviour<DedicatedHostWatcher>()},
    {o_client,              make_behaviour<OnlineClient>()},
    {o_button_waiting_back, make_behaviour<WaitingBackButton>()},
    {o_client_arena,        make_behaviour<ArenaButton>()},
    {o_arenas_up,           make_behaviour<ArenaArrow>(false)},
    {o_arenas_down,         make_behaviour<ArenaArrow>(true)},
    {o_online_chat_draw,    make_behaviour<ChatDisplay>()},
    {o_online_chat_input,   make_behaviour<ChatInput>()},
    {o_semilla_aura_pc,     make_behaviour<PartnerSeedAura>()},
    {o_pc_nolvek_quotes,    make_behaviour<TauntLines>()},
  };
  // clang-format on
  tables.bind(bindings);
  // These buttons have their rows and bindings made together from one table, which is why none of
  // them appears above.
  online_button_types(tables);
  boss_event_types(tables);
}

}  // namespace qv
