// o_hud_event_boss: the boss event's animated picture; a room places it, nothing creates it.
#pragma once

#include "core/game_behaviour.h"

namespace qv {

class HudEventBoss final : public GameBehaviour {
 public:
  void on_create() override { self().image_speed = 0.3; }  // frames per game frame
};

}  // namespace qv
