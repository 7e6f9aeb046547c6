// o_hud_add_money: the amount just paid, shown over the fight for 180 frames, then fading out
// over 20.
#pragma once

#include "core/game_behaviour.h"
#include "core/neighbours.h"

namespace qv {

class MoneyPopupFields final : public GameBehaviour {
 public:
  double txt = 0;     // the amount shown
  double alpha = 10;  // opacity; above 1 draws fully opaque, so it holds before it fades
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

// The match's money popup: creates an o_hud_add_money showing the amount.
class MoneyPopupDisplay final : public MoneyPopup {
 public:
  void show_gain(World& world, double amount) override;
};

// The amount as the popup writes it: whole numbers without decimals, others shortest.
std::string money_text(double amount);

}  // namespace qv
