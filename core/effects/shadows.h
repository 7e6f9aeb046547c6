// o_sombras: the shadows under the fighters and the floor lights under whatever glows, drawn
// flattened and upside down on the first floor found below each caster.
#pragma once

#include "core/game_behaviour.h"

namespace qv {

// What a shadow or light is cast from: a sprite frame at a point, with its facing.
struct Caster {
  SpriteId sprite;
  double frame;
  double x, y;    // room px
  double xscale;  // the facing: 1 or -1
};

// The floor under (x, y): probes every 50 px straight down while the last probe was above the
// room's bottom edge; the first probe inside a solid gives that solid. nullptr over a gap.
const Instance* floor_below(World& world, double x, double y);

// The opacity of a shadow or a light cast from `height` px above the floor (height = the
// floor's y - the caster's y + 1); 0 or less draws nothing.
double shadow_alpha(double height);
double light_alpha(double height);

// scr_draw_sombra / scr_draw_luz for one caster.
void scr_draw_sombra(World& world, const Caster& c);
void scr_draw_luz(World& world, const Caster& c);

class Shadows final : public GameBehaviour {
 public:
  void on_draw() override;
};

}  // namespace qv
