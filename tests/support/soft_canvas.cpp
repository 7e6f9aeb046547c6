/*
 * Runs an SdlRenderer into an Image in memory, so tests can read back what was drawn. The surface
 * borrows the image's pixels, SDL's software renderer draws on the surface, and the SdlRenderer
 * sits on top. Drawing goes between begin and end, and pixels are read after end.
 */
#include "tests/support/soft_canvas.h"

namespace qv::test {

SoftCanvas::SoftCanvas(int w, int h, const SpriteTable& sprites) : img_(w, h) {
  surface_ = SDL_CreateRGBSurfaceWithFormatFrom(img_.pixels.data(), w, h, 32, w * 4,
                                                SDL_PIXELFORMAT_ARGB8888);
  soft_ = SDL_CreateSoftwareRenderer(surface_);
  renderer_ = std::make_unique<SdlRenderer>(soft_, sprites, art_);
  renderer_->set_surface_enabled(false);
}

SoftCanvas::~SoftCanvas() {
  // Torn down from the top layer to the bottom. Freeing the surface leaves the pixels alone, as
  // img_ owns them.
  renderer_.reset();
  if (soft_) SDL_DestroyRenderer(soft_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftCanvas::begin(double vx, double vy, double vw, double vh, Colour clear) {
  View v;
  v.x = vx, v.y = vy, v.w = vw, v.h = vh;
  renderer_->begin_frame(v, img_.w, img_.h, clear);
}

Rgb SoftCanvas::at(int x, int y) const {
  std::uint32_t p = img_.at(x, y);
  // Alpha is dropped: 0xFF00C000 reads as rgb(0,192,0).
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

int SoftCanvas::count_not(Rgb background) const {
  int n = 0;
  for (int y = 0; y < img_.h; ++y) {
    for (int x = 0; x < img_.w; ++x) n += !(at(x, y) == background);
  }
  return n;
}

Image solid_image(int w, int h, std::uint32_t argb) {
  Image img(w, h);
  for (auto& p : img.pixels) p = argb;
  return img;
}

}  // namespace qv::test
