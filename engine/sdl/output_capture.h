// The finished output of an SDL_Renderer read back and written as PNG (--shot in the window).
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace qv {

// Reads the w x h px of the current target (the output, before it is presented) and writes
// them, opaque, to every path in `paths`. False when the picture could not be read or a file
// could not be written (logged per path).
bool write_output_png(SDL_Renderer* renderer, int w, int h, const std::vector<std::string>& paths);

// Writes `picture` as PNG to `path`: encoded in memory first, so that a failed write (a full
// disk, a device that refuses it) is noticed and logged with the path. False on failure.
bool save_png_file(SDL_Surface* picture, const std::string& path);

}  // namespace qv
