// Unturned one-colour quads as plain copies and fills instead of triangles.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/sdl/copy_plan.h"
#include "engine/sdl/pixel_blit.h"
#include "engine/sdl/scaled_copies.h"
#include "engine/sdl/sprite_textures.h"

namespace qv {

// A copy (mirrored by flipping) or fill is many times faster than triangles on SDL's software
// renderer. There sprite textures are copied by hand straight into the renderer's own output
// surface when it has one, scaled as they go; otherwise SDL copies them, scaled once to their
// shown size and kept.
class PlainCopies {
 public:
  // `textures` hands out the sprite textures; it must outlive the copies.
  PlainCopies(SDL_Renderer* renderer, SpriteTextures& textures);

  // How the renderer draws at the moment of one quad.
  struct Drawing {
    BlendMode blend = BlendMode::Normal;
    SDL_BlendMode sdl_blend = SDL_BLENDMODE_BLEND;  // `blend` as this renderer does it
    int target_h = 1;                               // px rows of the current target
  };
  // The quad `v` (corners TL, TR, BR, BL in target px) as a plain copy or fill; a quad fading
  // from its top colour to its bottom one as fills row by row. False when it needs the
  // triangles. `sprite_texture`: `texture` is one of the sprite textures, which may be kept
  // scaled.
  bool draw_as_rect(SDL_Texture* texture, const SDL_Vertex v[4], bool sprite_texture,
                    const Drawing& d);
  // The software renderer's own output surface (nullptr: none): sprite copies onto it are
  // then done by hand, not by SDL's slower blitters. Only a 32-bit xRGB surface is taken;
  // textures made before this keep SDL's copies.
  void set_direct_target(SDL_Surface* surface);
  // Drops the scaled copies (when a source texture may be gone).
  void clear() { scaled_.clear(); }
  std::size_t scaled_copies() const { return scaled_.size(); }

 private:
  // An unturned untextured quad fading from its top colour to its bottom one, on the software
  // renderer, as fills row by row. False when it is not that.
  bool fill_vertical_gradient(const SDL_Vertex v[4], const Drawing& d);
  // A sprite's unturned copy of `picture` shown at w x h (scaled by nearest texels) with its
  // top-left at (l, t), written into direct_. False when it cannot be.
  bool copy_by_hand(const PixelSource* picture, const Coverage& cover, int w, int h, float l,
                    float t, int flip, SDL_Color c, BlendMode blend);

  SDL_Renderer* renderer_;
  SpriteTextures& textures_;
  ScaledCopies scaled_;           // software renderer only, when SDL copies
  bool software_ = false;         // SDL's software renderer: whole-pixel corners, nearest texels
  PixelTarget direct_;            // no pixels: every copy goes through SDL
  std::vector<int> cols_, rows_;  // the source px of each shown px, for copies by hand
};

}  // namespace qv
