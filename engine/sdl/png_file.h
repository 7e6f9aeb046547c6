// Opaque pictures as PNG files: RGB, lossless, compressed for speed rather than size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The PNG file of a w x h picture of 0x??RRGGBB words (the top byte is ignored), `pitch` words
// from one row to the next. The same picture always gives the same bytes.
std::vector<std::uint8_t> encode_png_rgb(const std::uint32_t* pixels, int w, int h, int pitch);

// Writes it to `path`; false (with a log line) when it cannot.
bool write_png_rgb(const std::string& path, const std::uint32_t* pixels, int w, int h, int pitch);

}  // namespace qv
