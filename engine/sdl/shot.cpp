#include "engine/sdl/shot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/draw_replay.h"
#include "engine/log.h"
#include "engine/sdl/sdl_renderer.h"

namespace qv {

Image render_shot(const std::vector<DrawCall>& calls, const View& view, int display_w,
                  int display_h, const SpriteTable& sprites, const Artwork& art, Colour clear) {
  if (display_w < 1 || display_h < 1) return {};
  Image img(display_w, display_h);
  // The software renderer draws straight into the image's words.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
      img.pixels.data(), display_w, display_h, 32, display_w * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* soft = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
  if (!soft) {
    log_error("shot", std::string("no software renderer: ") + SDL_GetError());
    if (picture) SDL_FreeSurface(picture);
    return {};
  }
  {
    SdlRenderer renderer(soft, sprites, art);
    renderer.set_surface_enabled(false);
    replay_frame(calls, view, display_w, display_h, clear, renderer);
  }
  SDL_DestroyRenderer(soft);
  SDL_FreeSurface(picture);
  // A screenshot is opaque whatever the drawing left in the alpha channel.
  for (auto& p : img.pixels) p |= 0xFF000000u;
  return img;
}

bool write_shot_png(const std::vector<DrawCall>& calls, const View& view, int display_w,
                    int display_h, const SpriteTable& sprites, const Artwork& art,
                    const std::string& path, Colour clear) {
  Image img = render_shot(calls, view, display_w, display_h, sprites, art, clear);
  if (img.w == 0) {
    log_error("shot", "cannot write " + path);
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.w, img.h, 32,
                                                      img.w * 4, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) log_error("shot", "cannot write " + path + ": " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace qv
