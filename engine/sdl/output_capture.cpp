#include "engine/sdl/output_capture.h"

#include <SDL2/SDL_image.h>

#include "engine/log.h"

namespace qv {

bool write_output_png(SDL_Renderer* renderer, int w, int h, const std::vector<std::string>& paths) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok_so_far = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                shot->pixels, shot->pitch) == 0;
  if (ok_so_far) {
    // The window's alpha is meaningless; a screenshot is opaque.
    for (int y = 0; y < shot->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
      for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
  }
  for (const std::string& path : paths) {
    bool ok = ok_so_far && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) log_error("shot", "cannot write " + path + ": " + SDL_GetError());
    ok_so_far = ok_so_far && ok;
  }
  if (shot) SDL_FreeSurface(shot);
  return ok_so_far;
}

}  // namespace qv
