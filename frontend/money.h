// Money paid and spent by the front end: every change is saved at once.
#pragma once

#include <initializer_list>

#include "core/save_file.h"

namespace qv {

class Game;

// A number to write with a purchase.
struct SaveWrite {
  const SaveKey& key;
  double value;
};

// Adds `amount` to the money, shows the money popup with it and saves the money.
void pay_money(Game& game, double amount);

// Takes `price` from the money and writes `writes` and the new money in one save-file access.
// Only a write that reached the disk takes the money; otherwise the money is as it was, the
// failure is logged and the result is false. Too little money is false without a word.
bool spend_money(Game& game, double price, std::initializer_list<SaveWrite> writes);

}  // namespace qv
