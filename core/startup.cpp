#include "core/startup.h"

#include <algorithm>
#include <random>

#include "core/game.h"
#include "core/item_table.h"
#include "core/language.h"
#include "core/save_file.h"
#include "core/screen_size.h"
#include "engine/services/device.h"

namespace qv {
namespace {

constexpr double kStartMaxHp = 1000, kStartMaxKi = 100;

// Both sides: full default life and energy, no fighter chosen, no face, no name.
void reset_sides(Globals& g) {
  g.p1maxhp = g.pcmaxhp = kStartMaxHp;
  g.p1maxki = g.pcmaxki = kStartMaxKi;
  g.p1hp = g.p1maxhp;
  g.pchp = g.pcmaxhp;
  g.p1ki = g.p1maxki;
  g.pcki = g.pcmaxki;
  g.p1charname.clear();
  g.pccharname.clear();
  g.p1obj = g.pcobj = kNone;
  g.p1face = g.pcface = 0;
}

// First access: money, name and settings; fighter 1 is owned whatever the file says.
void load_progress(Game& game) {
  Globals& g = game.g;
  SaveAccess save(game);
  g.money = save.read_amount(save::kMoney, 500);
  g.name = save.read_text(save::kName, "Nameless");
  g.pcdifficulty = save.read(save::kDifficulty, 2);
  g.controles = save.read(save::kControls, 2);
  g.musica = save.read(save::kMusic, 1);
  save.write(save::chars(1), 1);
  for (std::size_t n = 1; n < g.char_.size(); ++n) {
    int fighter = static_cast<int>(n);
    g.char_[n] = save.read(save::chars(fighter), fighter == 1 ? 1 : 0);
  }
}

}  // namespace

void load_equipped_item(Game& game) {
  Globals& g = game.g;
  g.p1inventoryslot = 0;
  g.p1inventoryspr = kEmptySprite;
  std::fill(g.objitem.begin(), g.objitem.end(), 0.0);

  SaveAccess save(game);
  double slot = save.read_amount(save::kCurrentItem, 0);
  g.p1inventoryspr = scr_shop_item_list(game, slot).itemspr;
  const ItemRow* item = item_row(slot);
  if (!item) return;  // no item, or a number that names none: nothing to index
  auto entry = static_cast<std::size_t>(item->number);
  g.objitem[entry] = save.read_amount(save::objitems(item->number), 0);
  // Without stock nothing is equipped this run; the file keeps its choice.
  g.p1inventoryslot = g.objitem[entry] > 0 ? item->number : 0;
}

void InitBehaviour::on_create() {
  Game& game = this->game();
  Globals& g = game.g;
  g.gameversion = kGameVersion;
  g.lang = language_from_code(game.config.lang.empty() ? device_language() : game.config.lang);
  game.push.init();
  reset_sides(g);
  g.itemusado = 0;
  g.servoficial = 0;
  g.server = 0;
  g.clientsocket = 0;
  std::fill(g.char_.begin(), g.char_.end(), 0.0);
  g.savename = kSaveName;
  load_progress(game);
  load_equipped_item(game);
  g.practice = 0;
  g.usemenu = 1;
  self().set_timer(0, 1);
  // Touches never turn a double tap into a double click: the engine has no such emulation.
  game.connect_timeout_ms = kConnectTimeoutMs;
  game.tcp.set_connect_timeout_ms(kConnectTimeoutMs);
  scr_screen_size_char_sel(world());
}

void InitBehaviour::on_timer(int k) {
  if (k == 0) world().goto_next_room();
}

void InitBehaviour::on_game_start() {
  Game& game = this->game();
  std::uint64_t seed = game.config.seed ? *game.config.seed : std::random_device{}();
  world().random().seed(seed);
  world().cosmetic().seed(seed + 1);
  double surface = SaveAccess(game).read(save::kAppSurface, 0);
  if (Renderer* r = world().renderer()) r->set_surface_enabled(surface == 1);
}

}  // namespace qv
