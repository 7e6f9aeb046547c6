// Draws one recorded frame again on another renderer: screenshots, the picture under a prompt.
#pragma once

#include <vector>

#include "engine/renderer.h"

namespace qv {

// Every call in order on `out`, inside a frame that the caller begins and ends.
void replay_calls(const std::vector<DrawCall>& calls, Renderer& out);

// Runs begin_frame, every call in order (a ScreenSpace call switches to display px) and
// end_frame on `out`.
void replay_frame(const std::vector<DrawCall>& calls, const View& view, int display_w,
                  int display_h, Colour clear, Renderer& out);

}  // namespace qv
