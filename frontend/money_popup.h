// o_hud_add_money: the amount just paid, shown over the fight. Its picture comes with the
// front end's money display; for now it holds the amount.
#pragma once

#include "core/game.h"
#include "core/neighbours.h"

namespace qv {

class MoneyPopupFields final : public GameBehaviour {
 public:
  double txt = 0;  // the amount shown
  void visit_vars(VarVisitor& v) override;
};

// The match's money popup: creates an o_hud_add_money showing the amount.
class MoneyPopupDisplay final : public MoneyPopup {
 public:
  void show_gain(World& world, double amount) override;
};

}  // namespace qv
