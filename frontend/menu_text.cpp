/*
 * Draws the menus' shaded text over black copies of itself, which must be drawn first to lie
 * underneath.
 */
#include "frontend/menu_text.h"

#include "engine/world.h"

namespace qv {
namespace {

// Colours 0 and 1 are the top corners, 2 and 3 the bottom ones.
TextStyle shaded(FontId font, Colour top, Colour bottom) {
  TextStyle s;
  s.font = font;
  s.colours[0] = s.colours[1] = top;
  s.colours[2] = s.colours[3] = bottom;
  return s;
}

}  // namespace

void draw_title_line(World& world, double y, std::string_view text) {
  Renderer* r = world.renderer();
  if (!r) return;
  // In a room 800 wide, a text 200 wide starts at 400 - 100 = 300.
  double x = world.room_width() / 2 - r->text_width(text, kTitleFont) / 2;
  TextStyle black = shaded(kTitleFont, kBlack, kBlack);
  r->text(x - 1, y - 1, text, black);
  r->text(x + 1, y + 1, text, black);
  r->text(x, y, text, shaded(kTitleFont, kWhite, kCyan));
}

void draw_shaded_text(Renderer& r, double x, double y, std::string_view text, FontId font,
                      Colour bottom) {
  r.text(x + 1, y + 1, text, shaded(font, kBlack, kBlack));
  r.text(x, y, text, shaded(font, kWhite, bottom));
}

}  // namespace qv
