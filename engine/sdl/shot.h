// Screenshots: renders one frame's recorded draw calls with SDL's software renderer to PNG.
#pragma once

#include <string>
#include <vector>

#include "engine/artwork.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/sprite_table.h"

namespace qv {

// `calls` as a RecordingRenderer kept them for one frame, with that frame's view and clear
// colour; the PNG is display_w x display_h. Drawn by SdlRenderer on SDL's software renderer
// straight to the picture (drawing surface off), so it needs no display. Returns false (with
// a log line) on failure.
// The same picture in memory (opaque ARGB words); an empty image on failure.
Image render_shot(const std::vector<DrawCall>& calls, const View& view, int display_w,
                  int display_h, const SpriteTable& sprites, const Artwork& art,
                  Colour clear = kBlack);

bool write_shot_png(const std::vector<DrawCall>& calls, const View& view, int display_w,
                    int display_h, const SpriteTable& sprites, const Artwork& art,
                    const std::string& path, Colour clear = kBlack);

}  // namespace qv
