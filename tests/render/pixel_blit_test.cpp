// Copies done by hand into a software target: the blend of one pixel, four at a time against
// one at a time, where a mirrored copy cut by the target's edges lands, and which texels a
// scaled copy samples.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include <SDL2/SDL.h>

#include "engine/sdl/pixel_blit.h"

namespace qv {
namespace {

constexpr std::uint32_t kNoMod = 0xFFFFFFFFu;

TEST(PixelBlit, OnePixelBlendsCopiesAndAdds) {
  struct Case {
    std::uint32_t src, dst, mod;
    BlitMode mode;
    std::uint32_t rgb;  // the target's colour after
  } cases[] = {
      {0xFF102030, 0x00A0B0C0, kNoMod, BlitMode::Blend, 0x102030},      // opaque covers
      {0x00102030, 0x00A0B0C0, kNoMod, BlitMode::Blend, 0xA0B0C0},      // clear leaves it
      {0x80FFFFFF, 0x00000000, kNoMod, BlitMode::Blend, 0x808080},      // half over black
      {0x80000000, 0x00FFFFFF, kNoMod, BlitMode::Blend, 0x7F7F7F},      // half over white
      {0xFFFFFFFF, 0x00000000, 0x80FFFFFF, BlitMode::Blend, 0x808080},  // faded to half
      {0xFFFFFFFF, 0x00000000, 0xFF00FF80, BlitMode::Blend, 0x00FF80},  // tinted
      {0x00102030, 0x00A0B0C0, kNoMod, BlitMode::Copy, 0x102030},       // alpha is ignored
      {0xFF808080, 0x00000000, 0xFF808080, BlitMode::Copy, 0x404040},   // tinted copy
      {0x80FF4020, 0x00C01010, kNoMod, BlitMode::Add, 0xFF3020},        // saturates
      {0xFF204060, 0x00102030, 0x80FFFFFF, BlitMode::Add, 0x204060},    // half added
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.src << " on " << c.dst);
    for (bool fast : {false, true}) {
      std::uint32_t d = c.dst;
      (fast ? blit_row : blit_row_scalar)(&c.src, &d, 1, c.mod, c.mode);
      EXPECT_EQ(d & 0xFFFFFF, c.rgb);
    }
  }
}

// Rows of random pixels of every length up to 13 (whole groups of four and the ones left):
// mixed, all clear, all opaque.
TEST(PixelBlit, FastRowsMatchOnePixelAtATime) {
  std::mt19937 rng(7);
  for (BlitMode mode : {BlitMode::Copy, BlitMode::Blend, BlitMode::Add}) {
    for (std::uint32_t mod : {kNoMod, 0x9F40C0FFu, 0x00FFFFFFu}) {
      for (int n = 0; n <= 13 * 3; ++n) {
        const int ink = n % 3;
        std::vector<std::uint32_t> src(n), fast(n), slow(n);
        for (int i = 0; i < n; ++i) {
          src[i] = rng();
          if (ink == 2 || (ink == 0 && i % 3 == 0)) src[i] |= 0xFF000000u;
          if (ink == 1 || (ink == 0 && i % 5 == 0)) src[i] &= 0x00FFFFFFu;
          fast[i] = slow[i] = rng();
        }
        blit_row(src.data(), fast.data(), n, mod, mode);
        blit_row_scalar(src.data(), slow.data(), n, mod, mode);
        for (int i = 0; i < n; ++i) {
          EXPECT_EQ(fast[i] & 0xFFFFFF, slow[i] & 0xFFFFFF)
              << "mode " << static_cast<int>(mode) << " mod " << std::hex << mod << " n " << n
              << " at " << i;
        }
      }
    }
  }
}

// A 3x2 part of a 4x3 picture copied onto a 5x4 target at several places and mirrorings,
// against each target pixel worked out from the definition. Places far off the target, where
// the cut's own sums would leave int, draw nothing.
TEST(PixelBlit, MirroredCopiesLandWhereTheyBelongAndStopAtTheEdges) {
  Image src(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) src.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x);
  }
  struct Case {
    int dx, dy;
    bool flip_x, flip_y;
  } cases[] = {
      {1, 1, false, false},           {1, 1, true, false},          {2, 0, false, true},
      {-1, -1, true, true},           {3, 3, true, false},          {-3, 0, false, false},
      {INT_MIN + 1, 0, false, false}, {0, INT_MIN + 1, true, true}, {INT_MAX - 1, 0, true, false},
      {0, INT_MAX - 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.flip_x << c.flip_y);
    std::vector<std::uint32_t> target(5 * 4, 0xEEEEEEu);
    Blit b;
    b.sx = 1, b.sy = 1, b.w = 3, b.h = 2, b.dx = c.dx, b.dy = c.dy;
    b.flip_x = c.flip_x, b.flip_y = c.flip_y;
    b.mode = BlitMode::Copy;
    blit(src, b, PixelTarget{target.data(), 5, 4, 5});
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        const long long u = x - static_cast<long long>(c.dx), v = y - static_cast<long long>(c.dy);
        std::uint32_t want = 0xEEEEEEu;
        if (u >= 0 && u < 3 && v >= 0 && v < 2) {
          want = src.at(static_cast<int>(1 + (c.flip_x ? 2 - u : u)),
                        static_cast<int>(1 + (c.flip_y ? 1 - v : v))) &
                 0xFFFFFF;
        }
        EXPECT_EQ(target[y * 5 + x] & 0xFFFFFF, want) << x << "," << y;
      }
    }
  }
}

// A picture shown scaled by hand samples the texels SDL's software stretch samples, which is
// how the software renderer scaled the copies it kept: the same pixels either way. The sizes
// are those the game shows, up and down, including a width one px short of another.
TEST(PixelBlit, ScaledCopiesSampleTheTexelsOfSdlsStretch) {
  struct Size {
    int source, shown;
  } sizes[] = {{1600, 2880}, {1600, 2879}, {1100, 1981}, {600, 1080}, {64, 115},
               {400, 719},   {12, 7},      {5, 5},       {1, 9},      {97, 1}};
  std::vector<int> cols;
  for (const Size& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.source << " to " << s.shown);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, s.source, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, s.shown, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && dst);
    auto* in = static_cast<std::uint32_t*>(src->pixels);
    for (int x = 0; x < s.source; ++x) in[x] = 0xFF000000u | static_cast<std::uint32_t>(x);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    ASSERT_EQ(SDL_BlitScaled(src, nullptr, dst, nullptr), 0) << SDL_GetError();
    nearest_texels(s.source, s.shown, cols);
    ASSERT_EQ(cols.size(), static_cast<std::size_t>(s.shown));
    const auto* out = static_cast<const std::uint32_t*>(dst->pixels);
    for (int x = 0; x < s.shown; ++x) EXPECT_EQ(out[x] & 0xFFFFFF, cols[x]) << x;
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
}

}  // namespace
}  // namespace qv
