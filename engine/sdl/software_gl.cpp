/*
 * Judges whether OpenGL would be drawn by a GPU or by the CPU, from a name's text or from the
 * machine's device files, and asks a running OpenGL renderer for its name. That name is the kind
 * of text is_software_gl() searches.
 */
#include "engine/sdl/software_gl.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace qv {

bool is_software_gl(std::string_view name) {
  std::string lower(name);
  // The unsigned char parameter matters: std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast"}) {
    if (lower.find(cpu) != std::string::npos) return true;
  }
  return false;
}

bool gpu_device_present() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const char* dev : {"/dev/nvidia0", "/dev/dxg"}) {
    if (std::filesystem::exists(dev, ec)) return true;
  }
  // With `ec`, a missing /dev/dri gives an empty range instead of an exception. Names like card0
  // or renderD128 count, by-path does not.
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
#else
  return true;
#endif
}

std::string gl_renderer_name(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // The six-letter prefix also covers SDL's opengles and opengles2 drivers.
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::string_view(info.name).substr(0, 6) != "opengl") {
    return "";
  }
  // glGetString through SDL, so that the game links no GL of its own.
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* s = get ? get(kGlRenderer) : nullptr;
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace qv
