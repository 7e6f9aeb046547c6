// o_bk_1 .. o_bk_4: the parallax scenery of the four map rooms.
#pragma once

#include "core/game_behaviour.h"
#include "core/type_table.h"

namespace qv {

// Screen-left edge of a parallax layer `layer_w` px wide: at view x 0 it lines up with the
// view; as the view moves right over a room `room_w` wide, the layer slides
// vx / room_w * (layer_w - view_w) px further left than the view.
double parallax_layer_x(double vx, double room_w, double layer_w, double view_w);

// Binds o_bk_1 .. o_bk_4 (their rows are the core's); `sprites` must outlive the game.
void bind_backgrounds(TypeTables& tables, const SpriteTable& sprites);

}  // namespace qv
