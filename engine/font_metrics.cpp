/*
 * Measures text from fixed advance tables, so no face has to be loaded. Text is decoded character
 * by character for its width, while its height only counts '#' line breaks. Both table lookups
 * pass through known_font, so an odd font number cannot index outside the tables.
 */
#include "engine/font_metrics.h"

#include <algorithm>

#include "engine/font_metrics_table.h"

namespace qv {

int font_line_skip(FontId font) {
  return kFontTables[known_font(font)].line_skip;
}

int glyph_advance(FontId font, char32_t ch) {
  const FontTable& t = kFontTables[known_font(font)];
  if (ch < kFirstTableChar || ch > kLastTableChar) ch = U'n';
  return t.advance[ch - kFirstTableChar];
}

char32_t next_utf8(std::string_view text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4) return U'\uFFFD';
  // The mask keeps the payload bits of the lead byte: for 0xE2, extra is 2 and 0x3F >> 2 leaves
  // the low four bits.
  char32_t ch = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed, so the next call starts on it.
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return U'\uFFFD';
    ch = (ch << 6) | (byte(pos++) & 0x3F);
  }
  return ch;
}

double measure_text_width(std::string_view text, FontId font) {
  int widest = 0, current = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t ch = next_utf8(text, pos);
    if (ch == U'#') {
      widest = std::max(widest, current);
      current = 0;
    } else {
      current += glyph_advance(font, ch);
    }
  }
  return std::max(widest, current);
}

double measure_text_height(std::string_view text, FontId font) {
  return font_line_skip(font) * static_cast<double>(1 + std::count(text.begin(), text.end(), '#'));
}

}  // namespace qv
