// o_menu_reset_stats: on entering the main menu, forgets both sides' chosen fighters.
#pragma once

#include "core/game_behaviour.h"

namespace qv {

// At creation: both sides' obj -4, face 0 and display name empty; practice and the
// item-used flag 0. The other record fields keep their values.
class MenuResetStatsBehaviour : public GameBehaviour {
 public:
  void on_create() override;
};

}  // namespace qv
