// o_pc_nolvek_quotes: the computer side's taunt lines in a fight against the computer, one
// line at a time at the top of the view, picked by both sides' life.
#pragma once

#include <array>
#include <string>

#include "core/game_behaviour.h"

namespace qv {

// The group of lines for the sides' life in percent (not rounded): 0 taunt (both above half),
// 1 gloating (the computer's share larger), 2 anger.
int taunt_group(double player_percent, double computer_percent);

class TauntLines final : public GameBehaviour {
 public:
  std::array<std::string, 13> quote;  // lines 1..12; [0] unused
  std::string txt;                    // the line shown now, empty when none

  void on_create() override;
  void on_timer(int k) override;
  void on_draw_end() override;
  void visit_vars(VarVisitor& v) override;

 private:
  const std::string& pick(int first_line);
};

}  // namespace qv
