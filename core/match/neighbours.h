// The fields of neighbouring objects that the match reads and writes. Their own behaviour comes
// with the menus, adverts, online play and effects; until then these rows stand in for them.
#pragma once

#include "core/game.h"
#include "core/type_table.h"
#include "engine/var_visitor.h"

namespace qv {

class AdsControllerFields : public GameBehaviour {
 public:
  double show_ads = 0;  // 1: load and show an interstitial advert
  void visit_vars(VarVisitor& v) override { v("show_ads", show_ads); }
};

class ClientFields : public GameBehaviour {
 public:
  double p2hp = 100, p2ki = 100;  // the partner's life and energy in percent
  double spawnpos = 1;            // 1 left, 2 right
  double started = 0, lastping = 0;
  void visit_vars(VarVisitor& v) override {
    v("p2hp", p2hp);
    v("p2ki", p2ki);
    v("spawnpos", spawnpos);
    v("started", started);
    v("lastping", lastping);
  }
};

class TournamentFields : public GameBehaviour {
 public:
  double players = 4;  // 4, 8 or 16 entrants
  void visit_vars(VarVisitor& v) override { v("players", players); }
};

class MoneyPopupFields : public GameBehaviour {
 public:
  double txt = 0;  // the amount shown
  void visit_vars(VarVisitor& v) override { v("txt", txt); }
};

// Binds the stand-ins above to the neighbours' rows in the core's table.
void bind_neighbour_stand_ins(TypeTables& tables);

}  // namespace qv
