// o_adbreak_int: the advert room's one object. One frame after rm_showad starts it ends a
// running tournament and leads on: to the lobby while connected (telling the server the fight
// is over, unless it was the boss event's), else to the main menu.
#pragma once

#include "core/game_behaviour.h"

namespace qv {

class AdBreak final : public GameBehaviour {
 public:
  void on_create() override;
  void on_timer(int k) override;
};

}  // namespace qv
