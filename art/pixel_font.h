// A small built-in 5 x 7 pixel font for the labels painted into pictures and sheets.
#pragma once

#include <string_view>

#include "art/canvas.h"

namespace qv::art {

// Width in px of `text` at `scale` px per font dot (6 dots per character, less the last gap).
float pixel_text_width(std::string_view text, float scale);

// Draws upper-case letters, digits and common signs; lower case is drawn as upper case and
// unknown characters as a box. (x, y) is the top-left corner; the text is 7 x scale px high.
void pixel_text(Canvas& canvas, float x, float y, std::string_view text, float scale, Rgba colour);

// The same onto an image, for sheets and tools: opaque `argb` dots, no blending.
void pixel_text(Image& image, int x, int y, std::string_view text, int scale, std::uint32_t argb);

}  // namespace qv::art
