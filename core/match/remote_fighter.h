// o_online_player2: the partner's fighter in an online match, a computer-side fighter state
// whose fields online play drives. It takes no decisions: it shows the partner's reported
// sprite and facing, glides to the reported position and carries the reported attack, which
// the player side's hit rules apply to the local player.
#pragma once

#include <string>

#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_state.h"
#include "engine/var_visitor.h"

namespace qv {

class RemoteFighterFields : public FighterState {
 public:
  RemoteFighterFields() : FighterState(Side::Computer) {}

  std::string name;         // the partner's nick-name, empty until its first state
  double xto = 0, yto = 0;  // px, the last reported position, glided to by a quarter per frame
  double lastsprite = kNone;
  double lastki = 0;
  double spd = 6;  // px/frame, as a fighter of its own would walk

  // One msg_partner_state, its values already checked by the client.
  struct Report {
    double xscale, hurtother, dmg, hspdother, vspdother, cooldownother, xx, yy;
    SpriteId spr;
    std::string name;
  };
  void apply(const Report& r);

  void on_create() override;
  void on_step() override;
  void on_timer(int k) override;
  void visit_vars(VarVisitor& v) override;
};

// o_online_player2_aura: shows the partner's aura sprite (set from each state) at the
// computer side's fighter state object.
class RemoteAura : public GameBehaviour {
 public:
  double parent = obj::o_parent_pc;  // the side's fighter parent, as every aura names it
  void on_create() override;
  void on_end_step() override;
  void visit_vars(VarVisitor& v) override { v("parent", parent); }
};

}  // namespace qv
