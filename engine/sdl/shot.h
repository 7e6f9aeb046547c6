// Screenshots: renders one frame's recorded draw calls with SDL's software renderer to PNG.
#pragma once

#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/sprite_table.h"

namespace qv {

// `calls` as a RecordingRenderer kept them for one frame, with that frame's view; the PNG is
// display_w x display_h. Needs no display. Returns false (with a log line) on failure.
bool write_shot_png(const std::vector<DrawCall>& calls, const View& view, int display_w,
                    int display_h, const SpriteTable& sprites, const std::string& path);

}  // namespace qv
