// Pictures and sounds made by our own code: an RGBA image and a block of PCM samples.
#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// Straight (not premultiplied) RGBA, one 0xAARRGGBB word per pixel, rows top to bottom.
struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
  Image() = default;
  Image(int width, int height)
      : w(width), h(height), pixels(static_cast<std::size_t>(width) * height, 0) {}
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * w + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

// Signed 16-bit mono samples.
struct Pcm {
  int rate = 44100;
  std::vector<std::int16_t> samples;
};

}  // namespace qv
