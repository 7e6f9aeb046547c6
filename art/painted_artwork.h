// Our painter and synthesiser behind the platform layer's Artwork seam.
#pragma once

#include <string>
#include <utility>

#include "art/figure_table.h"
#include "art/painter.h"
#include "engine/artwork.h"

namespace qv {

class PaintedArtwork final : public Artwork {
 public:
  // Reads the figures of `data_dir`/figures.tsv. Throws std::runtime_error on a bad file.
  explicit PaintedArtwork(const std::string& data_dir) {
    figures_.load_tsv(data_dir + "/figures.tsv");
  }
  explicit PaintedArtwork(art::FigureTable figures) : figures_(std::move(figures)) {}

  Image paint(const SpriteInfo& sprite, int frame) const override {
    return paint_sprite_frame(sprite, frame, figures_);
  }
  Pcm synth(const SoundInfo& sound) const override { return synth_sound(sound); }
  const art::FigureTable& figures() const { return figures_; }

 private:
  art::FigureTable figures_;
};

}  // namespace qv
