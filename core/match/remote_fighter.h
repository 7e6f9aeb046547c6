// o_online_player2: the partner's fighter in an online match, a computer-side fighter state
// whose fields online play drives.
#pragma once

#include <string>
#include "core/fighter/fight_types.h"

#include "core/fighter/fighter_state.h"
#include "engine/var_visitor.h"

namespace qv {

class RemoteFighterFields : public FighterState {
 public:
  RemoteFighterFields() : FighterState(Side::Computer) {}
  std::string name;  // the partner's nick-name, empty until its first state
  void on_create() override { efecto = obj::o_ef_punch1; }
  void on_timer(int k) override {
    if (k == 11)
      hit = 0;
    else if (k == 0)
      hurtother = 0;
    else
      FighterState::on_timer(k);
  }
  void visit_vars(VarVisitor& v) override {
    FighterState::visit_vars(v);
    v.text("name", name);
  }
};

}  // namespace qv
