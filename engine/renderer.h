// Drawing interface: the SDL renderer draws it, the recording renderer keeps every call.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace qv {

enum class BlendMode { Normal, Additive, Invert };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Font numbers as the game names them: font0 (titles), font1 (counters), font2 (most texts).
using FontId = int;

// Everything a text draw needs besides the text and the place.
struct TextStyle {
  FontId font = 0;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  // Top-left, top-right, bottom-right, bottom-left; vertical gradients use [0] and [3].
  Colour colours[4] = {kWhite, kWhite, kWhite, kWhite};
  double alpha = 1;  // above 1 draws fully opaque
  double xscale = 1, yscale = 1, angle = 0;
};

// The camera: the part of the room shown, mapped onto the whole display.
struct View {
  double x = 0, y = 0;      // room px of the top-left corner
  double w = 800, h = 400;  // room px shown
  double angle = 0;         // degrees counter-clockwise, screen shake only
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Frame bracket: the room view and the display size in px.
  virtual void begin_frame(const View& view, int display_w, int display_h, Colour clear) = 0;
  virtual void end_frame() = 0;
  // Switches from room space to display px for screen-space drawing.
  virtual void begin_screen_space() = 0;

  virtual void set_blend(BlendMode mode) = 0;
  // A sprite frame with its origin at (x, y). Negative scale mirrors. Invalid numbers draw nothing.
  virtual void sprite(SpriteId sprite, double frame, double x, double y, double xscale = 1,
                      double yscale = 1, double angle = 0, Colour blend = kWhite,
                      double alpha = 1) = 0;
  // A sprite frame stretched over [x, x + w) x [y, y + h), origin ignored.
  virtual void sprite_stretched(SpriteId sprite, double frame, double x, double y, double w,
                                double h, Colour blend = kWhite, double alpha = 1) = 0;
  // Corner colours top-left, top-right, bottom-right, bottom-left; the corners may be given
  // in any order (x2 < x1 is the same rectangle).
  virtual void rectangle(double x1, double y1, double x2, double y2, Colour c1, Colour c2,
                         Colour c3, Colour c4, double alpha, bool outline) = 0;
  void rectangle(double x1, double y1, double x2, double y2, Colour c, double alpha = 1,
                 bool outline = false) {
    rectangle(x1, y1, x2, y2, c, c, c, c, alpha, outline);
  }
  virtual void line(double x1, double y1, double x2, double y2, double width, Colour c,
                    double alpha) = 0;
  // "#" is a line break.
  virtual void text(double x, double y, std::string_view text, const TextStyle& style) = 0;
  virtual double text_width(std::string_view text, FontId font) = 0;
  virtual double text_height(std::string_view text, FontId font) = 0;

  // A hint: these sprites will be drawn soon (a room is about to begin). A renderer that
  // paints its pictures may paint them ahead; what it draws does not change.
  virtual void expect(std::span<const SpriteId> sprites) { (void)sprites; }

  // The drawing surface (an off-screen target of the view's size) can be switched off.
  virtual void set_surface_enabled(bool on) = 0;
  virtual bool surface_enabled() const = 0;
};

// One recorded call.
struct DrawCall {
  enum Kind { Sprite, SpriteStretched, Rectangle, Line, Text, Blend, ScreenSpace };
  Kind kind = Sprite;
  SpriteId sprite = kNone;
  double frame = 0;
  double x = 0, y = 0, x2 = 0, y2 = 0;
  double xscale = 1, yscale = 1, angle = 0;
  Colour colours[4] = {kWhite, kWhite, kWhite, kWhite};
  double alpha = 1;
  bool outline = false;
  std::string text;
  FontId font = 0;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  BlendMode blend = BlendMode::Normal;
};

// Keeps every call of the current frame (the calls of the last finished frame in `last`).
class RecordingRenderer : public Renderer {
 public:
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
  // Headless text metrics from the fonts' glyph advances (engine/font_metrics.h): within a
  // pixel or two per line of what the SDL renderer measures.
  double text_width(std::string_view text, FontId font) override;
  double text_height(std::string_view text, FontId font) override;
  void set_surface_enabled(bool on) override { surface_ = on; }
  bool surface_enabled() const override { return surface_; }

  const std::vector<DrawCall>& calls() const { return calls_; }
  const std::vector<DrawCall>& last() const { return last_; }
  const View& view() const { return view_; }
  Colour clear_colour() const { return clear_; }  // of the last begun frame
  void clear() { calls_.clear(); }

 private:
  std::vector<DrawCall> calls_, last_;
  View view_;
  Colour clear_ = kBlack;
  bool surface_ = true;
};

}  // namespace qv
