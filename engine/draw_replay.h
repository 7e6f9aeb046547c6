// Draws one recorded frame again on another renderer: screenshots of headless runs.
#pragma once

#include <vector>

#include "engine/renderer.h"

namespace qv {

// Runs begin_frame, every call in order (a ScreenSpace call switches to display px) and
// end_frame on `out`.
void replay_frame(const std::vector<DrawCall>& calls, const View& view, int display_w,
                  int display_h, Colour clear, Renderer& out);

}  // namespace qv
