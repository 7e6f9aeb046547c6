/*
 * Records drawing as a list of DrawCall entries instead of showing it. begin_frame empties calls_,
 * the drawing methods append in call order, and end_frame copies the list to last_. Blend changes
 * and the switch to screen space are entries too, so the state behind a draw is found by reading
 * the entries before it. Text measuring adds no entry.
 */
#include <algorithm>

#include "engine/font_metrics.h"
#include "engine/renderer.h"

namespace qv {

void RecordingRenderer::begin_frame(const View& view, int, int, Colour clear) {
  view_ = view;
  clear_ = clear;
  calls_.clear();
}

void RecordingRenderer::end_frame() {
  // A copy, not a move, so calls() still returns the finished frame until the next begin_frame or
  // clear().
  last_ = calls_;
}

void RecordingRenderer::begin_screen_space() {
  DrawCall c;
  c.kind = DrawCall::ScreenSpace;
  calls_.push_back(c);
}

void RecordingRenderer::set_blend(BlendMode mode) {
  DrawCall c;
  c.kind = DrawCall::Blend;
  c.blend = mode;
  calls_.push_back(c);
}

void RecordingRenderer::sprite(SpriteId sprite, double frame, double x, double y, double xscale,
                               double yscale, double angle, Colour blend, double alpha) {
  DrawCall c;
  c.kind = DrawCall::Sprite;
  c.sprite = sprite;
  c.frame = frame;
  c.x = x;
  c.y = y;
  c.xscale = xscale;
  c.yscale = yscale;
  c.angle = angle;
  // The single blend colour fills all four corners, so sprites and rectangles can be compared
  // through the same field.
  std::fill(std::begin(c.colours), std::end(c.colours), blend);
  // Only the upper end is capped: 1.5 is recorded as 1, while a negative alpha stays as given.
  c.alpha = std::min(alpha, 1.0);
  calls_.push_back(c);
}

void RecordingRenderer::sprite_stretched(SpriteId sprite, double frame, double x, double y,
                                         double w, double h, Colour blend, double alpha) {
  DrawCall c;
  c.kind = DrawCall::SpriteStretched;
  c.sprite = sprite;
  c.frame = frame;
  c.x = x;
  c.y = y;
  // The far corner is stored, not the size: x = 10 with w = 30 gives x2 = 40.
  c.x2 = x + w;
  c.y2 = y + h;
  std::fill(std::begin(c.colours), std::end(c.colours), blend);
  c.alpha = std::min(alpha, 1.0);
  calls_.push_back(c);
}

void RecordingRenderer::rectangle(double x1, double y1, double x2, double y2, Colour c1, Colour c2,
                                  Colour c3, Colour c4, double alpha, bool outline) {
  DrawCall c;
  c.kind = DrawCall::Rectangle;
  // Corners are kept in the order given, so x2 may be smaller than x here.
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colours[0] = c1;
  c.colours[1] = c2;
  c.colours[2] = c3;
  c.colours[3] = c4;
  c.alpha = std::min(alpha, 1.0);
  c.outline = outline;
  calls_.push_back(c);
}

void RecordingRenderer::line(double x1, double y1, double x2, double y2, double width, Colour col,
                             double alpha) {
  DrawCall c;
  c.kind = DrawCall::Line;
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  // DrawCall has no width field; for a Line entry xscale holds the width.
  c.xscale = width;
  std::fill(std::begin(c.colours), std::end(c.colours), col);
  c.alpha = std::min(alpha, 1.0);
  calls_.push_back(c);
}

void RecordingRenderer::text(double x, double y, std::string_view text, const TextStyle& style) {
  DrawCall c;
  c.kind = DrawCall::Text;
  c.x = x;
  c.y = y;
  // The view may not outlive this call, so the entry owns its own copy of the characters.
  c.text = std::string(text);
  c.font = style.font;
  c.halign = style.halign;
  c.valign = style.valign;
  std::copy(std::begin(style.colours), std::end(style.colours), std::begin(c.colours));
  c.alpha = std::min(style.alpha, 1.0);
  c.xscale = style.xscale;
  c.yscale = style.yscale;
  c.angle = style.angle;
  calls_.push_back(c);
}

double RecordingRenderer::text_width(std::string_view text, FontId font) {
  return measure_text_width(text, font);
}

double RecordingRenderer::text_height(std::string_view text, FontId font) {
  return measure_text_height(text, font);
}

}  // namespace qv
