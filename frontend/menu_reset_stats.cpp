/*
 * Clears the last match's choices at creation, so go_back can tell whether a fighter was chosen
 * since.
 */
#include "frontend/menu_reset_stats.h"

#include "core/globals.h"

namespace qv {

void MenuResetStatsBehaviour::on_create() {
  Globals& g = this->g();
  g.p1obj = kNone;
  g.pcobj = kNone;
  g.p1face = 0;
  g.pcface = 0;
  g.p1charname.clear();
  g.pccharname.clear();
  g.practice = 0;
  g.itemusado = 0;
}

}  // namespace qv
