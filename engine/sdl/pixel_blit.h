// Copies of pictures straight into a 32-bit software target: what SDL's software blitters do
// for our copies, several times faster (four pixels at a time where SSE2 is there).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace qv {

// Rows of 0x??RRGGBB words (the top byte is left as it is or set to anything).
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int w = 0, h = 0;
  int pitch = 0;  // words from one row to the next
};

// Rows of 0xAARRGGBB words to copy from: an Image, or pixels held elsewhere.
struct PixelSource {
  const std::uint32_t* pixels = nullptr;
  int w = 0, h = 0;
  int pitch = 0;  // words from one row to the next
  PixelSource() = default;
  PixelSource(const std::uint32_t* p, int w_, int h_, int pitch_)
      : pixels(p), w(w_), h(h_), pitch(pitch_) {}
  PixelSource(const Image& img)  // NOLINT(google-explicit-constructor): a view of it
      : pixels(img.pixels.data()), w(img.w), h(img.h), pitch(img.w) {}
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
// Scaled: with `cols` (and `rows`) the part is of `src` as shown at another size, in shown px,
// shown column x sampling source column cols[x] (rows likewise); see nearest_texels().
struct Blit {
  int sx = 0, sy = 0, w = 0, h = 0;
  int dx = 0, dy = 0;
  bool flip_x = false, flip_y = false;
  std::uint32_t mod = 0xFFFFFFFFu;
  BlitMode mode = BlitMode::Blend;
  const int* cols = nullptr;  // nullptr: unscaled across
  const int* rows = nullptr;  // nullptr: unscaled down
};
void blit(const PixelSource& src, const Blit& b, const PixelTarget& dst);

// The source px each of `shown` px samples when `source` px are shown scaled to `shown`, by
// nearest texels as SDL's software stretch picks them (16.16 steps from half a step in).
void nearest_texels(int source, int shown, std::vector<int>& out);

// The same for `n` pixels of one row, one pixel at a time: the reference the fast rows match.
void blit_row_scalar(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t mod,
                     BlitMode mode);
void blit_row(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t mod,
              BlitMode mode);

// Sets the top byte of `n` words to 0xFF.
void make_opaque(std::uint32_t* pixels, std::size_t n);

}  // namespace qv
