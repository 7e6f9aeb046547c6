// Stand-in painter until the real one lands: a box in a colour made from the number.
#include "engine/art/painter.h"

namespace qv {

Image paint_sprite_frame(const SpriteInfo& sprite, int frame) {
  Image img(sprite.width > 0 ? sprite.width : 1, sprite.height > 0 ? sprite.height : 1);
  std::uint32_t h = static_cast<std::uint32_t>(sprite.number) * 2654435761u + static_cast<std::uint32_t>(frame) * 40503u;
  std::uint32_t colour = 0xFF000000u | (h & 0x00FFFFFFu);
  for (auto& p : img.pixels) p = colour;
  return img;
}

Pcm synth_sound(const SoundInfo&) { return Pcm{}; }

}  // namespace qv
