// Clips a convex polygon of SDL vertices to a rectangle, carrying colour and texture place.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace qv {

// The part of the convex polygon `in` (in order) inside [x0, x1] x [y0, y1]; fewer than
// three vertices when nothing is left. Used for far-off quads, which SDL's software
// rasteriser cannot take.
std::vector<SDL_Vertex> clip_polygon(std::vector<SDL_Vertex> in, float x0, float y0, float x1,
                                     float y1);

}  // namespace qv
