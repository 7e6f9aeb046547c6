// The hosting device's status screen: counts, the boss record and every client's ping.
#pragma once

#include "engine/renderer.h"
#include "server/game_server.h"

namespace qv {

// Where list position k's ping stands: columns of 12 at x 300, 350, .. 500, and every
// position from 60 on in one column at x 550; y = 2 + 24 * (k - the column's first position).
struct PingPlace {
  double x, y;
};
PingPlace ping_place(std::size_t position);

// Draws in room px, font2, black. The boss lines only for an official server.
void draw_status_screen(Renderer& r, const GameServer& server, bool official);

}  // namespace qv
