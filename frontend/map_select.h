// Map select: the picker pages through the four map rooms' pictures; Done starts the fight in
// the one shown.
#pragma once

#include "core/game_behaviour.h"
#include "core/type_table.h"

namespace qv {

// o_map_sel: frame k of its picture stands for map room 16 + k; `map` follows the frame.
class MapPicker final : public GameBehaviour {
 public:
  double map = 16;  // room number of the chosen map room
  void on_create() override;
  void on_step() override;
  void visit_vars(VarVisitor& v) override;
};

// Adds and binds the picker, its two arrows and Done.
void map_select_types(TypeTables& tables);

}  // namespace qv
