#include "engine/sdl/pixel_blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {
namespace {

// x / 255 rounded to nearest, for x in [0, 255 * 255].
inline std::uint32_t div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline std::uint32_t channel(std::uint32_t p, int shift) {
  return (p >> shift) & 0xFF;
}

#if defined(__SSE2__)
// The same rounding on eight 16-bit lanes.
inline __m128i div255(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels in 16-bit lanes (B, G, R, A each): `s` modulated, then over or onto `d`.
inline __m128i blend_lanes(__m128i s, __m128i d, __m128i mod, bool modulate, BlitMode mode) {
  if (modulate) s = div255(_mm_mullo_epi16(s, mod));
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  if (mode == BlitMode::Add) return _mm_add_epi16(d, div255(_mm_mullo_epi16(s, a)));
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, rest)));
}
#endif

}  // namespace

void blit_row_scalar(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t mod,
                     BlitMode mode) {
  const std::uint32_t ma = mod >> 24;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t s = src[i], d = dst[i];
    const std::uint32_t a = div255((s >> 24) * ma);
    std::uint32_t out = d & 0xFF000000u;
    for (int shift : {0, 8, 16}) {
      const std::uint32_t sc = div255(channel(s, shift) * channel(mod, shift)),
                          dc = channel(d, shift);
      std::uint32_t c = sc;
      if (mode == BlitMode::Blend) c = div255(sc * a + dc * (255 - a));
      if (mode == BlitMode::Add) c = std::min<std::uint32_t>(255, dc + div255(sc * a));
      out |= c << shift;
    }
    dst[i] = out;
  }
}

void blit_row(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t mod,
              BlitMode mode) {
  if (n <= 0) return;
  if (mode == BlitMode::Copy && mod == 0xFFFFFFFFu) {
    std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  if (mode != BlitMode::Copy) {
    const bool modulate = mod != 0xFFFFFFFFu;
    const __m128i zero = _mm_setzero_si128();
    const __m128i mods = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(mod)), zero);
    const __m128i ones = _mm_set1_epi32(-1);
    constexpr int kAlphaBytes = 0x8888;
    for (; i + 4 <= n; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      // Four clear pixels change nothing; four opaque ones over the top replace the target.
      if ((_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) & kAlphaBytes) == kAlphaBytes) continue;
      if (!modulate && mode == BlitMode::Blend &&
          (_mm_movemask_epi8(_mm_cmpeq_epi8(s, ones)) & kAlphaBytes) == kAlphaBytes) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
        continue;
      }
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      const __m128i lo =
          blend_lanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mods, modulate, mode);
      const __m128i hi =
          blend_lanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mods, modulate, mode);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
  }
#endif
  blit_row_scalar(src + i, dst + i, n - i, mod, mode);
}

void nearest_texels(int source, int shown, std::vector<int>& out) {
  out.resize(static_cast<std::size_t>(std::max(0, shown)));
  if (source <= 0 || shown <= 0) return;
  const std::uint32_t step = (static_cast<std::uint32_t>(source) << 16) / shown;
  std::uint32_t at = step / 2;
  for (int& i : out) {
    i = std::min(source - 1, static_cast<int>(at >> 16));
    at += step;
  }
}

void blit(const PixelSource& src, const Blit& b, const PixelTarget& dst) {
  // Cut to the target: the part kept, in the copy's own px. Worked out in 64 bits, so a copy
  // placed far off the target cannot overflow; what is kept then fits the target, hence int.
  using Wide = long long;
  const Wide dx = b.dx, dy = b.dy;
  const Wide wx0 = std::max<Wide>(0, -dx), wy0 = std::max<Wide>(0, -dy);
  const Wide wx1 = std::min<Wide>(b.w, dst.w - dx), wy1 = std::min<Wide>(b.h, dst.h - dy);
  if (wx1 <= wx0 || wy1 <= wy0 || !dst.pixels) return;
  const int x0 = static_cast<int>(wx0), y0 = static_cast<int>(wy0), y1 = static_cast<int>(wy1);
  const int n = static_cast<int>(wx1 - wx0);
  // Mirrored or scaled rows are gathered first; shown rows sampling the same source row (most
  // of them, scaled up) share one gathering.
  const bool gather = b.flip_x || b.cols;
  std::vector<std::uint32_t> gathered(gather ? static_cast<std::size_t>(n) : 0);
  int gathered_row = -1;
  for (int y = y0; y < y1; ++y) {
    const int shown_row = b.sy + (b.flip_y ? b.h - 1 - y : y);
    const int row = b.rows ? b.rows[shown_row] : shown_row;
    const std::uint32_t* from = src.pixels + static_cast<std::ptrdiff_t>(row) * src.pitch;
    if (gather) {
      if (row != gathered_row) {
        for (int i = 0; i < n; ++i) {
          // Shown px x samples source px w - 1 - x of the part when mirrored.
          const int col = b.sx + (b.flip_x ? b.w - 1 - (x0 + i) : x0 + i);
          gathered[i] = from[b.cols ? b.cols[col] : col];
        }
        gathered_row = row;
      }
      from = gathered.data();
    } else {
      from += b.sx + x0;
    }
    std::uint32_t* to =
        dst.pixels + static_cast<std::ptrdiff_t>(b.dy + y) * dst.pitch + (b.dx + x0);
    blit_row(from, to, n, b.mod, b.mode);
  }
}

void make_opaque(std::uint32_t* pixels, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(pixels + i);
    _mm_storeu_si128(p, _mm_or_si128(_mm_loadu_si128(p), top));
  }
#endif
  for (; i < n; ++i) pixels[i] |= 0xFF000000u;
}

}  // namespace qv
