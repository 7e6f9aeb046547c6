// Text drawing shared by the menus: the fonts they use and the shaded, shadowed lines.
#pragma once

#include <string_view>

#include "engine/renderer.h"

namespace qv {

class World;

inline constexpr FontId kButtonFont = 2;  // font2: captions, names, labels
inline constexpr FontId kTitleFont = 0;   // font0: room titles and headings
inline constexpr Colour kCyan = 16776960, kGreen = 32768, kBlue = 16711680, kRed = 255;

// A line centred on the room's width with its top at y, in the title font: black copies at
// (-1, -1) and (+1, +1), then the text shaded from white at its top to cyan at its bottom.
void draw_title_line(World& world, double y, std::string_view text);
// The text with its top-left at (x, y): a black copy at (+1, +1), then the text shaded from
// white at its top to `bottom` at its bottom.
void draw_shaded_text(Renderer& r, double x, double y, std::string_view text, FontId font,
                      Colour bottom);

}  // namespace qv
