/*
 * Works out how much of the room the camera shows and writes that size into the world's view. The
 * fight derives its size from the display, while character selection takes a constant.
 */
#include "core/screen_size.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace qv {

ViewSize aspect_kept_view(double display_w, double display_h) {
  const double aspect = display_w / display_h;
  ViewSize v;
  if (display_w < display_h) {
    // A 1080 by 1920 display has aspect 0.5625, so w is 800 and h is 1422.2, which the fight
    // floors to 1422.
    v.w = std::min(kMenuView.w, display_w);
    v.h = v.w / aspect;
  } else {
    v.h = std::min(kMenuView.h, display_h);
    v.w = v.h * aspect;
  }
  return v;
}

ViewSize fight_view_size(double display_w, double display_h) {
  ViewSize v = aspect_kept_view(display_w, display_h);
  return {std::floor(v.w), std::floor(v.h)};
}

void scr_screen_size_fight(World& world) {
  ViewSize v = fight_view_size(world.display_w(), world.display_h());
  world.view().w = v.w;
  world.view().h = v.h;
}

void scr_screen_size_char_sel(World& world) {
  world.view().w = kMenuView.w;
  world.view().h = kMenuView.h;
}

}  // namespace qv
