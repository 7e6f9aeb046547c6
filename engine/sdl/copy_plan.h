// Which parts of a picture a software copy has to blend, copy or can skip.
#pragma once

#include <SDL2/SDL.h>

#include "engine/image.h"

namespace qv {

// Where a picture has ink: the box of its pixels with any alpha, and the rows of that box in
// which every pixel is opaque. Backgrounds are mostly empty sky above opaque ground.
struct Coverage {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ink box [x0, x1) x [y0, y1); empty: no ink at all
  int solid_y0 = 0, solid_y1 = 0;      // the longest run of rows opaque across the ink box
};
Coverage coverage_of(const Image& img);

// Pieces of one unscaled copy of a w x h picture (a texture, or its copy at the shown size,
// scaled from `source_w` x `source_h` by nearest texels) whose coverage is `cover` in source
// px. Together they hold every pixel with ink; the solid piece holds only opaque ones, so it
// may be copied without blending. Rectangles are in the picture's px.
struct CopyPlan {
  SDL_Rect above{}, solid{}, below{};  // empty (w or h 0) when not needed
};
CopyPlan plan_copy(const Coverage& cover, int source_w, int source_h, int w, int h);

}  // namespace qv
