/*
 * Computes the view's top-left corner from its input alone: with both fighters present it aims
 * from the player towards the opponent, otherwise it keeps the old view, and then clamps to the
 * room.
 */
#include "core/match/camera.h"

#include <algorithm>
#include <cmath>

namespace qv {

CameraPos fight_camera(const CameraInput& in) {
  double x = in.view_x, y = in.view_y;
  if (in.both_fighters) {
    double dx = in.cx - in.px, dy = (in.cy - 26) - (in.py - 26);
    // Fighters 400 px apart shift the view by 100 px; from 600 px on the cap of 150 holds.
    double d = std::min(std::hypot(dx, dy) / 4, 150.0);
    double theta = std::atan2(-dy, dx);  // counter-clockwise, y down
    x = in.px + d * std::cos(theta) - in.view_w / 2;
    y = in.py - d * std::sin(theta) - in.view_h / 2;
    if (in.round_down) {
      x = std::floor(x);
      y = std::floor(y);
    }
  }
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x > in.room_w - in.view_w) x = in.room_w - in.view_w;
  if (y > in.room_h - in.view_h) y = in.room_h - in.view_h;
  return {x, y};
}

}  // namespace qv
