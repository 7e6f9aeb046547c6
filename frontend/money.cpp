/*
 * Changes the player's money in memory and in the save file together.
 */
#include "frontend/money.h"

#include "core/game.h"
#include "core/neighbours.h"
#include "engine/log.h"

namespace qv {

void pay_money(Game& game, double amount) {
  game.g.money += amount;
  if (MoneyPopup* popup = game.neighbours.money_popup.get()) popup->show_gain(game.world, amount);
  save_write(game, save::kMoney, game.g.money);
}

bool spend_money(Game& game, double price, std::initializer_list<SaveWrite> writes) {
  Globals& g = game.g;
  // Written as a negation so that a price that is not a number is refused along with negative
  // ones.
  if (!(price >= 0) || g.money < price) return false;
  SaveAccess access(game);
  for (const SaveWrite& w : writes) access.write(w.key, w.value);
  access.write(save::kMoney, g.money - price);
  // The result of closing decides the purchase, so the money in memory is touched only after it.
  if (!access.close()) {
    log_warn("shop", "the purchase was not saved, so it is not made");
    return false;
  }
  g.money -= price;
  return true;
}

}  // namespace qv
