// Telling a GL that the CPU draws (Mesa's llvmpipe, softpipe, swrast) from a real GPU.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <string_view>

namespace qv {

// Whether a renderer's name or GL_RENDERER string names a GL drawn by the CPU.
bool is_software_gl(std::string_view name);

// Whether the machine shows a GPU device to draw with (on Linux: a DRM node, an NVIDIA or a
// WSL device). True where it cannot tell.
bool gpu_device_present();

// The GL_RENDERER string of `renderer` while it draws with OpenGL (its context current); ""
// for another kind of renderer or when it cannot be asked.
std::string gl_renderer_name(SDL_Renderer* renderer);

}  // namespace qv
