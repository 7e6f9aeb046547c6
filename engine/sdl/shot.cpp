/*
 * Replays recorded draw calls into an image in memory through SDL's software renderer, and writes
 * images as PNG. Image, SDL surface, software renderer and SdlRenderer are built in that order,
 * each on the one before, and taken down in reverse. render() fills the image and write_png()
 * saves what it last held; render_shot() and write_shot_png() do the same with a ShotRenderer made
 * for a single call.
 */
#include "engine/sdl/shot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/draw_replay.h"
#include "engine/log.h"
#include "engine/sdl/output_capture.h"
#include "engine/sdl/pixel_blit.h"
#include "engine/sdl/sdl_renderer.h"

namespace qv {

ShotRenderer::ShotRenderer(int display_w, int display_h, const SpriteTable& sprites,
                           const Artwork& art) {
  // A size below 1 leaves renderer_ null with no log line: ok() is then false and render() returns
  // an empty image.
  if (display_w < 1 || display_h < 1) return;
  // picture_ borrows these pixels, so img_ must not be resized or reassigned while the surface
  // lives.
  img_ = Image(display_w, display_h);
  // The software renderer draws straight into the image's words. The picture has no alpha
  // channel (a shot is opaque): SDL blends into such a surface with its fast blitters.
  picture_ = SDL_CreateRGBSurfaceWithFormatFrom(img_.pixels.data(), display_w, display_h, 32,
                                                display_w * 4, SDL_PIXELFORMAT_RGB888);
  soft_ = picture_ ? SDL_CreateSoftwareRenderer(picture_) : nullptr;
  if (!soft_) {
    log_error("shot", std::string("no software renderer: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(soft_, sprites, art);
  renderer_->set_surface_enabled(false);
  renderer_->set_direct_target(picture_);
}

ShotRenderer::~ShotRenderer() {
  renderer_.reset();  // its textures belong to the software renderer
  if (soft_) SDL_DestroyRenderer(soft_);
  // Frees the surface but not the pixels, which belong to img_ and go after this body.
  if (picture_) SDL_FreeSurface(picture_);
}

const Image& ShotRenderer::render(const std::vector<DrawCall>& calls, const View& view,
                                  Colour clear) {
  static const Image kEmpty;
  if (!renderer_) return kEmpty;
  replay_frame(calls, view, img_.w, img_.h, clear, *renderer_);
  // A screenshot is opaque whatever the drawing left in the alpha channel.
  make_opaque(img_.pixels.data(), img_.pixels.size());
  // A reference to img_: the next render() overwrites it, so a picture to be kept must be copied.
  return img_;
}

bool ShotRenderer::write_png(const std::string& path) const {
  if (!renderer_) {
    log_error("shot", "cannot write " + path);
    return false;
  }
  return write_image_png(img_, path);
}

bool write_image_png(const Image& img, const std::string& path) {
  // The surface borrows the image's pixels. ARGB8888 keeps the alpha that the RGB888 picture above
  // has no channel for.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(img.pixels.data()), img.w,
                                         img.h, 32, img.w * 4, SDL_PIXELFORMAT_ARGB8888);
  bool ok = save_png_file(s, path);
  if (s) SDL_FreeSurface(s);
  return ok;
}

Image render_shot(const std::vector<DrawCall>& calls, const View& view, int display_w,
                  int display_h, const SpriteTable& sprites, const Artwork& art, Colour clear) {
  ShotRenderer shot(display_w, display_h, sprites, art);
  return shot.ok() ? shot.render(calls, view, clear) : Image{};
}

bool write_shot_png(const std::vector<DrawCall>& calls, const View& view, int display_w,
                    int display_h, const SpriteTable& sprites, const Artwork& art,
                    const std::string& path, Colour clear) {
  ShotRenderer shot(display_w, display_h, sprites, art);
  // Without a renderer this draws nothing, and write_png() then logs and returns false.
  shot.render(calls, view, clear);
  return shot.write_png(path);
}

}  // namespace qv
