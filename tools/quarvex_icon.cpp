// quarvex_icon: paints the game's icon, the first fighter's portrait, as a square PNG.
//
//   quarvex_icon DATA_DIR SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "art/painted_artwork.h"
#include "engine/sdl/shot.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: quarvex_icon DATA_DIR SIZE OUT.png\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "quarvex_icon: SIZE runs from 16 to 1024, not %s\n", argv[2]);
    return 2;
  }
  try {
    const qv::PaintedArtwork art(argv[1]);
    qv::SpriteInfo icon;
    icon.name = "icon";
    icon.frames = 1;
    icon.width = icon.height = size;
    icon.look = "face:1";
    return qv::write_image_png(art.paint(icon, 0), argv[3]) ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarvex_icon: %s\n", e.what());
    return 1;
  }
}
