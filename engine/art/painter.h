// Paints sprite frames from the manifest's `look` and synthesises sounds from theirs.
#pragma once

#include <string>

#include "engine/art/image.h"
#include "engine/sound_table.h"
#include "engine/sprite_table.h"

namespace qv {

// One frame of a sprite, width x height of the manifest. Never fails: an unknown look
// paints a plain placeholder.
Image paint_sprite_frame(const SpriteInfo& sprite, int frame);

Pcm synth_sound(const SoundInfo& sound);

}  // namespace qv
