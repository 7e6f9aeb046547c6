// The game's looks as the platform layer asks for them: the picture of a sprite frame and the
// samples of a sound. The art layer implements it; the SDL textures and chunks take one.
#pragma once

#include "engine/image.h"
#include "engine/sound_table.h"
#include "engine/sprite_table.h"

namespace qv {

class Artwork {
 public:
  virtual ~Artwork() = default;
  // One frame of `sprite`, width x height of its manifest row; `frame` wraps around the
  // sprite's frames. Pure and deterministic, so a caller may paint on first use and keep it.
  virtual Image paint(const SpriteInfo& sprite, int frame) const = 0;
  // The sound of a manifest row, mono; an empty block for a silent one. Pure as well: the
  // window's audio makes its sounds on a worker thread while the game runs.
  virtual Pcm synth(const SoundInfo& sound) const = 0;
};

}  // namespace qv
