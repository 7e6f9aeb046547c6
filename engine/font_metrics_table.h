// Glyph advances of the game's fonts, generated from the faces by tools/font_metrics_table.
#pragma once

#include "engine/font_metrics.h"

namespace qv {

inline constexpr int kFirstTableChar = 0x20, kLastTableChar = 0xFF;

struct FontTable {
  int line_skip;                                      // px
  int advance[kLastTableChar - kFirstTableChar + 1];  // px per character, no kerning
};

extern const FontTable kFontTables[kFontCount];

}  // namespace qv
