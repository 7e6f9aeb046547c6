// An SdlRenderer on SDL's software renderer over a picture in memory: pixel tests, no display.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <ostream>

#include "art/painted_artwork.h"
#include "engine/image.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sprite_table.h"

namespace qv::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

class SoftCanvas {
 public:
  SoftCanvas(int w, int h, const SpriteTable& sprites);
  ~SoftCanvas();
  SoftCanvas(const SoftCanvas&) = delete;
  SoftCanvas& operator=(const SoftCanvas&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  // A frame showing the room view (x, y, w, h) over the whole canvas.
  void begin(double vx, double vy, double vw, double vh, Colour clear = kBlack);
  void end() { renderer_->end_frame(); }
  Rgb at(int x, int y) const;
  int w() const { return img_.w; }
  int h() const { return img_.h; }
  // Pixels whose colour is not `background`.
  int count_not(Rgb background) const;

 private:
  PaintedArtwork art_{QV_DATA_DIR};
  Image img_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* soft_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

// A picture filled with one colour (0xAARRGGBB).
Image solid_image(int w, int h, std::uint32_t argb);

}  // namespace qv::test
