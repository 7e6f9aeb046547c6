// Our painter and synthesiser behind the platform layer's Artwork seam.
#pragma once

#include <string>

#include "art/painter.h"
#include "engine/artwork.h"

namespace qv {

class PaintedArtwork final : public Artwork {
 public:
  // The figures come from QV_DATA_DIR's table on first need.
  PaintedArtwork() = default;
  // Reads the figures of `data_dir`/figures.tsv now. Throws std::runtime_error on a bad file.
  explicit PaintedArtwork(const std::string& data_dir) { load_figures(data_dir + "/figures.tsv"); }

  Image paint(const SpriteInfo& sprite, int frame) const override {
    return paint_sprite_frame(sprite, frame);
  }
  Pcm synth(const SoundInfo& sound) const override { return synth_sound(sound); }
};

}  // namespace qv
