// Character select's previews of both picks: the stand picture ×1.5 with its shadow, the
// display name and bars for life, energy and damage. The player's also draws the heading.
#pragma once

#include <string>

#include "core/fighter/side.h"
#include "core/game_behaviour.h"
#include "core/type_table.h"

namespace qv {

// o_sel_personaje_p1 (Side::Player) and o_sel_personaje_pc (Side::Computer, mirrored).
// The fighter data scripts set its picture; until then it shows the placeholder and draws
// nothing but the heading.
class SelectionPreview final : public GameBehaviour {
 public:
  explicit SelectionPreview(Side side) : side_(side) {}
  std::string txt;  // the heading (player's preview only)
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;

 private:
  Side side_;
};

// One stat bar's range: the fill is (value - min) / (max - min) of 64 px, not clamped.
struct StatBar {
  double min, max;
  Colour fill;
};
// The bar fill's width in px for `value`.
double bar_fill(const StatBar& bar, double value);

void preview_types(TypeTables& tables);

}  // namespace qv
