// Headless text metrics against what SDL_ttf measures with the same faces.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/font_metrics.h"
#include "engine/sdl/sdl_text.h"

namespace qv {
namespace {

// Measures the same strings with SdlText and with the headless functions, in three fonts. Widths
// may differ by 2 px, but heights must be equal, since they depend on the line count. Empty
// strings, a lone #, accented letters and kerned pairs are among the samples.
TEST(TextMetrics, HeadlessWidthsAreWithinTwoPixelsOfTheWindowsPerLine) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface);
  {
    // Lives in its own block so that it is destroyed before the renderer it was given.
    SdlText text(soft);
    ASSERT_TRUE(text.ok()) << "the DejaVu fonts of fonts-dejavu-core are needed";
    const char* samples[] = {"Player win",
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                             "iiii#WWWW",
                             "0123456789 +-:",
                             "Configuraci\xC3\xB3n",
                             "Pr\xC3\xA1tica#Lutar",
                             "",
                             "#",
                             "AVATAR To"};
    for (FontId font : {0, 1, 2}) {
      for (const char* s : samples) {
        SCOPED_TRACE(testing::Message() << "font" << font << " '" << s << "'");
        EXPECT_LE(std::abs(text.width(s, font) - measure_text_width(s, font)), 2);
        EXPECT_EQ(text.height(s, font), measure_text_height(s, font));
      }
    }
  }
  SDL_DestroyRenderer(soft);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace qv
