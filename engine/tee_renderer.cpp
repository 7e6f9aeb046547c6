/*
 * Passes each drawing call first to the RecordingRenderer base and then, with the same arguments,
 * to `out_`, so the recording and the live picture follow one sequence of calls. Text measurements
 * skip the base and are answered by `out_` alone. The display size taken in begin_frame is kept
 * until end_frame, which has no arguments of its own and hands the size to `over_frame`.
 */
#include "engine/tee_renderer.h"

namespace qv {

void TeeRenderer::begin_frame(const View& view, int display_w, int display_h, Colour clear) {
  display_w_ = display_w;
  display_h_ = display_h;
  RecordingRenderer::begin_frame(view, display_w, display_h, clear);
  out_.begin_frame(view, display_w, display_h, clear);
}

void TeeRenderer::end_frame() {
  RecordingRenderer::end_frame();
  // The overlay draws straight on `out_`, not on this object, so its calls stay out of the
  // recording and a replay shows the frame without it.
  if (over_frame) {
    // The game may have left the frame in any space and blend mode, so both are set again before
    // the overlay draws.
    out_.begin_screen_space();
    out_.set_blend(BlendMode::Normal);
    over_frame(out_, display_w_, display_h_);
  }
  out_.end_frame();
}

void TeeRenderer::begin_screen_space() {
  RecordingRenderer::begin_screen_space();
  out_.begin_screen_space();
}

void TeeRenderer::set_blend(BlendMode mode) {
  RecordingRenderer::set_blend(mode);
  out_.set_blend(mode);
}

void TeeRenderer::sprite(SpriteId sprite, double frame, double x, double y, double xscale,
                         double yscale, double angle, Colour blend, double alpha) {
  RecordingRenderer::sprite(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
  out_.sprite(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
}

void TeeRenderer::sprite_stretched(SpriteId sprite, double frame, double x, double y, double w,
                                   double h, Colour blend, double alpha) {
  RecordingRenderer::sprite_stretched(sprite, frame, x, y, w, h, blend, alpha);
  out_.sprite_stretched(sprite, frame, x, y, w, h, blend, alpha);
}

void TeeRenderer::rectangle(double x1, double y1, double x2, double y2, Colour c1, Colour c2,
                            Colour c3, Colour c4, double alpha, bool outline) {
  RecordingRenderer::rectangle(x1, y1, x2, y2, c1, c2, c3, c4, alpha, outline);
  out_.rectangle(x1, y1, x2, y2, c1, c2, c3, c4, alpha, outline);
}

void TeeRenderer::line(double x1, double y1, double x2, double y2, double width, Colour c,
                       double alpha) {
  RecordingRenderer::line(x1, y1, x2, y2, width, c, alpha);
  out_.line(x1, y1, x2, y2, width, c, alpha);
}

void TeeRenderer::text(double x, double y, std::string_view text, const TextStyle& style) {
  RecordingRenderer::text(x, y, text, style);
  out_.text(x, y, text, style);
}

double TeeRenderer::text_width(std::string_view text, FontId font) {
  return out_.text_width(text, font);
}

double TeeRenderer::text_height(std::string_view text, FontId font) {
  return out_.text_height(text, font);
}

void TeeRenderer::set_surface_enabled(bool on) {
  RecordingRenderer::set_surface_enabled(on);
  // surface_enabled() answers from `out_`, so the switch has to reach it as well as the recording.
  out_.set_surface_enabled(on);
}

}  // namespace qv
