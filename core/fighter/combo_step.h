// The combo step: one strike of a fighter's chain, served for every fighter by one class that
// runs the actions its row's kind and parameters give.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/fighter/combo_program.h"
#include "core/fighter/fighter_state.h"
#include "core/type_table.h"

namespace qv {

// A registered step: where it stands in its chain, its row's creation values, its actions.
struct ComboStepDef {
  TypeId number;
  std::string name;
  Side side;
  TypeId objnext;  // the next step of the same side, kNone at the chain's end
  ComboStepRow row;
  ComboProgram program;
};

class ComboStep final : public FighterState {
 public:
  explicit ComboStep(std::shared_ptr<const ComboStepDef> def)
      : FighterState(def->side), def_(std::move(def)) {}
  const ComboStepDef& def() const { return *def_; }

  void on_create() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;

  // Every frame: the request for the next step, the closing in, the held last frame.
  void scr_p1_pc_combo();
  // The step's end: the next step when asked for and there is one, else the main object.
  void scr_p1_pc_combo_next();
  // The last frame of the picture shown, and whether it is shown (for the loops).
  double last_frame() const;
  bool on_last_frame() const;

  double spd = 0;             // dash speed, px per frame
  double objnext = kNone;     // next step's type, -4 at the chain's end
  double pressnextcombo = 0;  // 1 while the chain window is open
  double nextcombo = 0;       // 1 once the next step is asked for; never cleared
  double bolas = 0;           // volleys: shots left

 protected:
  void on_solid(Instance&) override { self().set_motion(0, 0); }

 private:
  void run(const std::vector<ComboAction>& actions);
  void perform(const ComboAction& a);
  void fire_blast(const ComboBlast& b);
  bool player_side() const;
  std::shared_ptr<const ComboStepDef> def_;
};

// Adds to the roster's table one side's chain of fighter `fighter` with stem `stem`: step k (from
// 1) becomes o_p1_<stem>_combo<k> or o_pc_<stem>_combo<k> under its fixed number (main object + k),
// each naming the next as `objnext` and the last none. The chain may be shorter than the
// fighter's numbers allow, never longer.
void register_combo_chain(TypeTables& types, int fighter, std::string_view stem, Side side,
                          std::span<const ComboStepRow> steps);

}  // namespace qv
