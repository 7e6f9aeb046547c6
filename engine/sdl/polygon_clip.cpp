/*
 * Cuts the polygon along the left, right, top and bottom sides in turn, each pass working on what
 * the one before left over. New corners get their colour and texture place mixed from the two ends
 * of the edge they lie on.
 */
#include "engine/sdl/polygon_clip.h"

#include <cmath>

namespace qv {
namespace {

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float p, float q) { return p + (q - p) * t; };
  // The difference is taken in float because it may be negative: 200 to 100 at t = 0.25 gives 175.
  auto mix8 = [t](Uint8 p, Uint8 q) {
    return static_cast<Uint8>(std::lround(p + (static_cast<float>(q) - p) * t));
  };
  SDL_Vertex v;
  v.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
  v.color = {mix8(a.color.r, b.color.r), mix8(a.color.g, b.color.g), mix8(a.color.b, b.color.b),
             mix8(a.color.a, b.color.a)};
  v.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
  return v;
}

// Keeps the side where dist(v) >= 0 (Sutherland-Hodgman, one edge).
template <typename Dist>
std::vector<SDL_Vertex> clip_edge(const std::vector<SDL_Vertex>& in, Dist dist) {
  std::vector<SDL_Vertex> out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const SDL_Vertex& a = in[i];
    // Wraps round, so that the edge from the last vertex to the first is cut too.
    const SDL_Vertex& b = in[(i + 1) % in.size()];
    float da = dist(a), db = dist(b);
    if (da >= 0) out.push_back(a);
    // The ends lie on different sides, so da - db cannot be 0 and t stays within 0 to 1: da = 3
    // and db = -1 give 0.75.
    if ((da >= 0) != (db >= 0)) out.push_back(lerp(a, b, da / (da - db)));
  }
  return out;
}

}  // namespace

std::vector<SDL_Vertex> clip_polygon(std::vector<SDL_Vertex> in, float x0, float y0, float x1,
                                     float y1) {
  in = clip_edge(in, [&](const SDL_Vertex& v) { return v.position.x - x0; });
  in = clip_edge(in, [&](const SDL_Vertex& v) { return x1 - v.position.x; });
  in = clip_edge(in, [&](const SDL_Vertex& v) { return v.position.y - y0; });
  in = clip_edge(in, [&](const SDL_Vertex& v) { return y1 - v.position.y; });
  return in;
}

}  // namespace qv
