// Paints sprite frames from the manifest's `look` and synthesises sounds from theirs.
#pragma once

#include <string>
#include <string_view>

#include "art/figure_table.h"
#include "engine/image.h"
#include "engine/sound_table.h"
#include "engine/sprite_table.h"

namespace qv {

// One frame of a sprite, width x height of the manifest; `frame` wraps around the sprite's
// frames. `pose:` and `face:` looks dress the figures of `figures` (the data folder's
// figures.tsv); a number it lacks gets a grey stand-in. Never fails: an unknown look paints
// a magenta placeholder box. Painting is pure and deterministic, so callers may paint on
// first use and keep the result.
Image paint_sprite_frame(const SpriteInfo& sprite, int frame, const art::FigureTable& figures);

// True when the painter knows the look's kind (the manifest test checks every row).
bool look_is_known(std::string_view look);

// The sound of a manifest row, mono; music looks give a loop that joins seamlessly.
Pcm synth_sound(const SoundInfo& sound);

}  // namespace qv
