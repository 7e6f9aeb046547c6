// The fight camera: follows the player, shifted towards the opponent, kept inside the room.
#pragma once

namespace qv {

struct CameraInput {
  bool both_fighters = false;             // both sides have a state object
  double px = 0, py = 0, cx = 0, cy = 0;  // fighters' positions (feet)
  double view_x = 0, view_y = 0, view_w = 0, view_h = 0;
  double room_w = 0, room_h = 0;
  bool round_down = true;  // offline the view sits on whole pixels
};

struct CameraPos {
  double x, y;
};

// Shift = a quarter of the distance between the fighters' centres (26 px above the feet), at
// most 150 px; the room clamp applies also while a fighter is missing.
CameraPos fight_camera(const CameraInput& in);

}  // namespace qv
