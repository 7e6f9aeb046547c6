// A renderer that draws on another and keeps the last frame's calls, to draw that frame again.
#pragma once

#include <functional>

#include "engine/renderer.h"

namespace qv {

// The window draws through this: a blocking prompt shows the last frame again under its
// overlay (draw_replay.h), and `over_frame` draws on `out` over every frame, in display px,
// just before it is shown (the open asynchronous prompt). Text metrics come from `out`.
class TeeRenderer : public RecordingRenderer {
 public:
  explicit TeeRenderer(Renderer& out) : out_(out) {}

  void begin_frame(const View& view, int display_w, int display_h, Colour clear) override;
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
  void expect(std::span<const SpriteId> sprites) override { out_.expect(sprites); }
  void set_surface_enabled(bool on) override;
  bool surface_enabled() const override { return out_.surface_enabled(); }

  // The display size of the last begun frame, px.
  int display_w() const { return display_w_; }
  int display_h() const { return display_h_; }

  // Called at each end of frame with `out` in screen space and normal blending; may be empty.
  std::function<void(Renderer& out, int display_w, int display_h)> over_frame;

 private:
  Renderer& out_;
  int display_w_ = 1, display_h_ = 1;
};

}  // namespace qv
