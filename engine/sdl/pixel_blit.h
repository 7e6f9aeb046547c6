// Copies of pictures straight into a 32-bit software target: what SDL's software blitters do
// for our copies, several times faster (four pixels at a time where SSE2 is there).
#pragma once

#include <cstdint>

#include "engine/image.h"

namespace qv {

// Rows of 0x??RRGGBB words (the top byte is left as it is or set to anything).
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int w = 0, h = 0;
  int pitch = 0;  // words from one row to the next
};

enum class BlitMode {
  Copy,   // the picture replaces the target (colour modulation still applies)
  Blend,  // over the target by the picture's alpha times `mod`'s
  Add,    // the picture times its alpha added to the target, saturated
};

// One copy: the part [sx, sx + w) x [sy, sy + h) of `src`, unscaled, with its top-left at
// (dx, dy) of the target, mirrored within that part when flip_x / flip_y; cut to the target.
// `mod` is 0xAARRGGBB multiplied into every source pixel (0xFFFFFFFF: none). The part must lie
// inside `src`.
struct Blit {
  int sx = 0, sy = 0, w = 0, h = 0;
  int dx = 0, dy = 0;
  bool flip_x = false, flip_y = false;
  std::uint32_t mod = 0xFFFFFFFFu;
  BlitMode mode = BlitMode::Blend;
};
void blit(const Image& src, const Blit& b, const PixelTarget& dst);

// The same for `n` pixels of one row, one pixel at a time: the reference the fast rows match.
void blit_row_scalar(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t mod,
                     BlitMode mode);
void blit_row(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t mod,
              BlitMode mode);

// Sets the top byte of `n` words to 0xFF.
void make_opaque(std::uint32_t* pixels, std::size_t n);

}  // namespace qv
