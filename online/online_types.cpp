#include "online/online_types.h"

#include "core/object_numbers.h"
#include "online/host_buttons.h"
#include "online/hosted_server.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

constexpr TypeId _ = kNone;

// Only online play names these, so their numbers are its own block's (object_numbers.h).
// clang-format off
constexpr TypeRow kOnlineRows[] = {
//  number                   name                              parent  sprite              depth  flags
  {kServer,                  "o_server",                       _,      _,                  0,     0},
  {kMenuServer,              "o_menu_server",                  _,      _,                  0,     kHidden},
  {kButtonCreateLanServer,   "o_button_create_private_server", _,      spr::s_button_menu, 0,     0},
};
// clang-format on

}  // namespace

void online_types(TypeTables& tables) {
  tables.rows("online", kOnlineRows);
  // clang-format off
  const TypeBinding bindings[] = {
    {kServer,                make_behaviour<HostedServer>()},
    {kMenuServer,            make_behaviour<DedicatedHostWatcher>()},
    {kButtonCreateLanServer, make_behaviour<CreateLanServerButton>()},
  };
  // clang-format on
  tables.bind(bindings);
}

}  // namespace qv
