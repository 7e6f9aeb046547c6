/*
 * Inverts a rectangle in three steps, reading its pixels into memory, computing each channel there
 * and drawing them back through a streaming texture that only grows until it is cleared.
 */
#include "engine/sdl/invert_fallback.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qv {

void InvertFallback::invert(const SDL_Rect& rect, SDL_Color s) {
  if (!scratch_ || scratch_w_ < rect.w || scratch_h_ < rect.h) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_w_ = std::max(scratch_w_, rect.w);
    scratch_h_ = std::max(scratch_h_, rect.h);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 scratch_w_, scratch_h_);
    if (!scratch_) {
      // Zero sizes match the null texture, so the next call starts from its own rectangle's size.
      scratch_w_ = scratch_h_ = 0;
      return;
    }
    // The computed pixels must replace the target, not blend over it.
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  }
  std::vector<Uint32> px(static_cast<std::size_t>(rect.w) * rect.h);
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, px.data(), rect.w * 4) != 0)
    return;
  for (Uint32& p : px) {
    Uint32 dr = (p >> 16) & 0xFF, dg = (p >> 8) & 0xFF, db = p & 0xFF;
    // Integer division rounds down: s.r 128 over dr 200 gives 128 * 55 / 255 = 27.
    Uint32 nr = s.r * (255 - dr) / 255, ng = s.g * (255 - dg) / 255, nb = s.b * (255 - db) / 255;
    p = (p & 0xFF000000u) | (nr << 16) | (ng << 8) | nb;
  }
  SDL_Rect src{0, 0, rect.w, rect.h};
  SDL_UpdateTexture(scratch_, &src, px.data(), rect.w * 4);
  SDL_RenderCopy(renderer_, scratch_, &src, &rect);
}

void InvertFallback::clear() {
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  scratch_w_ = scratch_h_ = 0;
}

}  // namespace qv
