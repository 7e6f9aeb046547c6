// The pose table: every named pose as key poses, spread over a sprite's frames.
#pragma once

#include <string_view>
#include <vector>

#include "art/figure.h"

namespace qv::art {

struct PoseClip {
  std::vector<Pose> keys;
  bool cycle = false;  // loops: the last frame leads back to the first key
};

// nullptr for an unknown name.
const PoseClip* find_pose(std::string_view name);

// The pose of frame `frame` of `frames`: a one-shot clip reaches its last key on the last
// frame (animations that stop there hold the strike); a cycle spreads the keys evenly.
Pose pose_at(const PoseClip& clip, int frame, int frames);

}  // namespace qv::art
