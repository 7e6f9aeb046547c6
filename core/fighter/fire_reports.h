// The reports of what the player fires, sent to the game server for the arena partner.
#pragma once

#include "core/game_behaviour.h"

namespace qv {

struct BlastReport {
  double sprite;
  double dir;  // the shooter's facing, 1 or -1
  double spd;  // px per frame
  double dmg;  // life points
};

struct SkillReport {
  double dmg;   // life points
  double tipo;  // 1 beam, 2 shot
  double sprite, sprback, sprhead;
  double spd;  // px per frame
};

// scr_online_proyectil_create: msg_blast (8 bytes) to the server while a client is connected
// and its reports are open; nothing otherwise. Values outside a field's range are clamped.
void scr_online_proyectil_create(Game& game, const BlastReport& blast);
// scr_online_skill_create: msg_skill (11 bytes), on the same terms.
void scr_online_skill_create(Game& game, const SkillReport& skill);

}  // namespace qv
