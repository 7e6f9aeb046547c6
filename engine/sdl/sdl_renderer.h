// The Renderer on an SDL_Renderer: a window's, or a software one for screenshots.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/sdl/affine.h"
#include "engine/sdl/invert_fallback.h"
#include "engine/sdl/plain_copies.h"
#include "engine/sdl/sdl_text.h"
#include "engine/sdl/sprite_textures.h"

namespace qv {

// The room view is stretched over the whole output (as a phone game does). With the
// drawing surface on, the room is drawn into a target of the view's size that is then
// stretched; off, it is drawn straight to the output. The view angle turns the picture
// counter-clockwise about the output's centre. Screen-space drawing is in display px,
// scaled to the output when it is not display-sized.
class SdlRenderer : public Renderer {
 public:
  // `art` paints the sprite textures; it must outlive the renderer.
  SdlRenderer(SDL_Renderer* renderer, const SpriteTable& sprites, const Artwork& art);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void begin_frame(const View& view, int display_w, int display_h, Colour clear) override;
  // Finishes the frame: a pending capture is written, then the output is presented.
  void end_frame() override;
  void begin_screen_space() override;
  void set_blend(BlendMode mode) override;
  void sprite(SpriteId sprite, double frame, double x, double y, double xscale, double yscale,
              double angle, Colour blend, double alpha) override;
  void sprite_stretched(SpriteId sprite, double frame, double x, double y, double w, double h,
                        Colour blend, double alpha) override;
  void rectangle(double x1, double y1, double x2, double y2, Colour c1, Colour c2, Colour c3,
                 Colour c4, double alpha, bool outline) override;
  using Renderer::rectangle;
  void line(double x1, double y1, double x2, double y2, double width, Colour c,
            double alpha) override;
  void text(double x, double y, std::string_view text, const TextStyle& style) override;
  double text_width(std::string_view text, FontId font) override;
  double text_height(std::string_view text, FontId font) override;
  // Paints ahead only after textures().paint_ahead().
  void expect(std::span<const SpriteId> sprites) override { textures_.expect(sprites); }
  // Takes effect from the next frame on.
  void set_surface_enabled(bool on) override { surface_wanted_ = on; }
  bool surface_enabled() const override { return surface_wanted_; }

  // Writes the next finished frame as PNG before it is presented (--shot in the window);
  // several paths for one frame get the same picture.
  void capture_next_frame(std::string path) { capture_paths_.push_back(std::move(path)); }
  // The result of the last capture: false when a file could not be written (logged).
  bool last_capture_ok() const { return capture_ok_; }
  // Drops textures after the renderer lost them (SDL_RENDER_TARGETS_RESET, DEVICE_RESET).
  void lost_textures();

  SpriteTextures& textures() { return textures_; }
  // Sprite textures kept scaled to a shown size, for SDL's own copies on its software renderer.
  std::size_t scaled_copies() const { return copies_.scaled_copies(); }
  // On: every sprite, text and rectangle is drawn as triangles, as the copies and fills of
  // unturned one-colour quads are checked against (tests, benchmarks). Off by default.
  void set_geometry_only(bool on) { geometry_only_ = on; }
  // The software renderer's own output surface (nullptr: none): sprite copies onto it are
  // then done by hand, not by SDL's slower blitters. Only a 32-bit xRGB surface is taken;
  // textures made before this keep SDL's copies.
  void set_direct_target(SDL_Surface* surface) { copies_.set_direct_target(surface); }

 private:
  // A quad in current-space coordinates, corners TL, TR, BR, BL, drawn as four triangles
  // around its centre so that four corner colours blend smoothly.
  struct Quad {
    Point p[4];
    SDL_Color c[4];
    SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    bool sprite_texture = false;  // a texture of textures_, which may be kept scaled
  };
  void draw_quad(SDL_Texture* texture, const Quad& q);
  void draw_quad_inverted(const Quad& q);  // fallback where custom blending is missing
  SDL_BlendMode sdl_blend() const;
  bool on_surface() const { return surface_active_ && !screen_space_; }
  bool ensure_surface(int w, int h);
  void composite_surface();
  void write_capture();

  SDL_Renderer* renderer_;
  const SpriteTable& sprites_;
  SpriteTextures textures_;
  PlainCopies copies_;
  SdlText text_;
  InvertFallback invert_;  // where custom blending is missing

  View view_;
  Colour clear_ = kBlack;
  int display_w_ = 1, display_h_ = 1, out_w_ = 1, out_h_ = 1;
  bool surface_wanted_ = true;
  bool surface_active_ = false;  // this frame draws into surface_
  bool screen_space_ = false;
  SDL_Texture* surface_ = nullptr;
  int surface_w_ = 0, surface_h_ = 0;
  Affine transform_;  // current space to the current target's px
  BlendMode blend_ = BlendMode::Normal;
  SDL_BlendMode invert_mode_;
  bool invert_supported_ = false;
  bool geometry_only_ = false;
  bool window_software_ = false;  // SDL's software renderer of a window: copies by hand into it
  std::vector<std::string> capture_paths_;
  bool capture_ok_ = true;
};

}  // namespace qv
