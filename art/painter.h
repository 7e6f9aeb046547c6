// Paints sprite frames from the manifest's `look` and synthesises sounds from theirs.
#pragma once

#include <string>
#include <string_view>

#include "engine/image.h"
#include "engine/sound_table.h"
#include "engine/sprite_table.h"

namespace qv {

// One frame of a sprite, width x height of the manifest; `frame` wraps around the sprite's
// frames. Never fails: an unknown look paints a magenta placeholder box. Painting is pure
// and deterministic, so callers may paint on first use and keep the result.
Image paint_sprite_frame(const SpriteInfo& sprite, int frame);

// True when the painter knows the look's kind (the manifest test checks every row).
bool look_is_known(std::string_view look);

// The figures that `pose:` and `face:` looks dress (data/figures.tsv). Without a call the
// painter reads QV_DATA_DIR's table on first need. Throws std::runtime_error on a bad file.
void load_figures(const std::string& path);

// The sound of a manifest row, mono; music looks give a loop that joins seamlessly.
Pcm synth_sound(const SoundInfo& sound);

}  // namespace qv
