// Screenshots: renders one frame's recorded draw calls with SDL's software renderer to PNG.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/artwork.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/sprite_table.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace qv {

class SdlRenderer;

// A software renderer over one picture of the display's size, kept with its sprite textures
// from shot to shot, so that each shot pays only for its drawing (and the PNG when written).
// The drawing surface is off: it draws straight into the picture, with no display.
class ShotRenderer {
 public:
  ShotRenderer(int display_w, int display_h, const SpriteTable& sprites, const Artwork& art);
  ~ShotRenderer();
  ShotRenderer(const ShotRenderer&) = delete;
  ShotRenderer& operator=(const ShotRenderer&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  // `calls` as a RecordingRenderer kept them for one frame, with that frame's view and clear
  // colour. The picture is opaque; empty when the renderer could not be made.
  const Image& render(const std::vector<DrawCall>& calls, const View& view, Colour clear);
  // The renderer it draws with (its textures, its drawing options); nullptr when not ok().
  SdlRenderer* renderer() { return renderer_.get(); }
  // Writes the last rendered picture; false (with a log line) on failure.
  bool write_png(const std::string& path) const;

 private:
  Image img_;
  SDL_Surface* picture_ = nullptr;
  SDL_Renderer* soft_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

// One shot with a renderer of its own: the picture in memory (opaque ARGB words); an empty
// image on failure.
Image render_shot(const std::vector<DrawCall>& calls, const View& view, int display_w,
                  int display_h, const SpriteTable& sprites, const Artwork& art,
                  Colour clear = kBlack);

// Any picture as a PNG, its alpha kept; false (with a log line) on failure.
bool write_image_png(const Image& img, const std::string& path);

bool write_shot_png(const std::vector<DrawCall>& calls, const View& view, int display_w,
                    int display_h, const SpriteTable& sprites, const Artwork& art,
                    const std::string& path, Colour clear = kBlack);

}  // namespace qv
