// The game's three fonts and their text metrics, usable without a font library (headless runs).
#pragma once

#include <string_view>

#include "engine/renderer.h"

namespace qv {

// A TrueType face of Debian's fonts-dejavu-core and its size.
struct FontFace {
  const char* file;  // under kFontDir
  int px;            // pixel size (TTF point size at 72 dpi)
};

inline constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// font0 titles and headings, font1 the fight's large counters, font2 buttons, names and most
// other texts.
inline constexpr FontFace kFontFaces[] = {
    {"DejaVuSans-Bold.ttf", 28}, {"DejaVuSans-Bold.ttf", 16}, {"DejaVuSans-Bold.ttf", 16}};
inline constexpr int kFontCount = 3;

// Unknown font numbers draw in font0.
inline FontId known_font(FontId font) {
  return font >= 0 && font < kFontCount ? font : 0;
}

// Distance between two lines of a text in px (SDL_ttf's line skip of the face).
int font_line_skip(FontId font);
// Advance of one character in px, without kerning. Characters above U+00FF count as 'n'.
int glyph_advance(FontId font, char32_t ch);

// Width of the widest "#"-separated line and the height of all lines, in px: the sum of
// glyph advances, which is what SDL_ttf measures to within a pixel or two per line.
double measure_text_width(std::string_view text, FontId font);
double measure_text_height(std::string_view text, FontId font);

// Decodes the UTF-8 character at `pos` and moves past it; invalid bytes give U+FFFD.
char32_t next_utf8(std::string_view text, std::size_t& pos);

}  // namespace qv
