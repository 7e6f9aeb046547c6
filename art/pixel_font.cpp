/*
 * Draws text as square dots from a table of glyph bitmaps. Both pixel_text versions pass a
 * callback to draw, which walks the characters and reports each set dot in font units; the
 * callback scales it and paints it on a canvas or an image. Text runs along a single line, with no
 * handling of line breaks.
 */
#include "art/pixel_font.h"

#include <cctype>
#include <cstdint>

namespace qv::art {

namespace {

struct Glyph {
  char c;
  std::uint8_t rows[7];  // five dots per row, bit 4 is the leftmost
};

constexpr Glyph kGlyphs[] = {
    {' ', {0, 0, 0, 0, 0, 0, 0}},        {'A', {14, 17, 17, 31, 17, 17, 17}},
    {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}},
    {'F', {31, 16, 16, 30, 16, 16, 16}}, {'G', {14, 17, 16, 23, 17, 17, 15}},
    {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}},
    {'L', {16, 16, 16, 16, 16, 16, 31}}, {'M', {17, 27, 21, 21, 17, 17, 17}},
    {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}},
    {'R', {30, 17, 17, 30, 20, 18, 17}}, {'S', {15, 16, 16, 14, 1, 1, 30}},
    {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}},
    {'X', {17, 17, 10, 4, 10, 17, 17}},  {'Y', {17, 17, 10, 4, 4, 4, 4}},
    {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},
    {'3', {31, 2, 4, 2, 1, 17, 14}},     {'4', {2, 6, 10, 18, 31, 2, 2}},
    {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}},
    {'9', {14, 17, 17, 15, 1, 2, 12}},   {'!', {4, 4, 4, 4, 4, 0, 4}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},      {'.', {0, 0, 0, 0, 0, 12, 12}},
    {',', {0, 0, 0, 0, 12, 4, 8}},       {':', {0, 12, 12, 0, 12, 12, 0}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'+', {0, 4, 4, 31, 4, 4, 0}},
    {'$', {4, 15, 20, 14, 5, 30, 4}},    {'#', {10, 10, 31, 10, 31, 10, 10}},
    {'/', {1, 1, 2, 4, 8, 16, 16}},      {'\'', {4, 4, 8, 0, 0, 0, 0}},
    {'(', {2, 4, 8, 8, 8, 4, 2}},        {')', {8, 4, 2, 2, 2, 4, 8}},
    {'=', {0, 0, 31, 0, 31, 0, 0}},      {'%', {24, 25, 2, 4, 8, 19, 3}},
    {'_', {0, 0, 0, 0, 0, 0, 31}},       {'<', {2, 4, 8, 16, 8, 4, 2}},
    {'>', {8, 4, 2, 1, 2, 4, 8}},        {'^', {4, 10, 17, 0, 0, 0, 0}},
    {'*', {0, 21, 14, 31, 14, 21, 0}},
};

// Returns a reference to static data, so it stays valid after the call. The search is linear.
const Glyph& glyph(char ch) {
  static const Glyph box = {'\0', {31, 17, 17, 17, 17, 17, 31}};
  // toupper is undefined for negative values other than EOF, and plain char may be signed, hence
  // the cast.
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (const Glyph& g : kGlyphs) {
    if (g.c == up) return g;
  }
  return box;
}

template <typename Dot>
void draw(std::string_view text, Dot dot) {
  int cx = 0;
  for (char ch : text) {
    const Glyph& g = glyph(ch);
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 5; ++col) {
        // The mask runs from bit 4 at column 0 to bit 0 at column 4, so a row value of 17 sets the
        // two outer dots.
        if (g.rows[row] & (16 >> col)) dot(cx + col, row);
      }
    }
    // Five columns plus one of gap. The step is per byte, so a two-byte UTF-8 character takes two
    // cells.
    cx += 6;
  }
}

}  // namespace

float pixel_text_width(std::string_view text, float scale) {
  // Three characters at scale 2 give (18 - 1) * 2 = 34 px. Without the test an empty text would
  // come out one dot below zero.
  return text.empty() ? 0 : (6.f * text.size() - 1) * scale;
}

void pixel_text(Canvas& canvas, float x, float y, std::string_view text, float scale, Rgba colour) {
  draw(text, [&](int dx, int dy) {
    // A dot's right edge is computed just like its neighbour's left edge, so dots meet exactly
    // even at a fractional scale.
    canvas.rect(x + dx * scale, y + dy * scale, x + (dx + 1) * scale, y + (dy + 1) * scale, colour);
  });
}

void pixel_text(Image& image, int x, int y, std::string_view text, int scale, std::uint32_t argb) {
  draw(text, [&](int dx, int dy) {
    for (int j = 0; j < scale; ++j) {
      for (int i = 0; i < scale; ++i) {
        int px = x + dx * scale + i, py = y + dy * scale + j;
        // Clipping pixel by pixel lets a label hang over any edge of the image.
        if (px >= 0 && py >= 0 && px < image.w && py < image.h) image.at(px, py) = argb;
      }
    }
  });
}

}  // namespace qv::art
