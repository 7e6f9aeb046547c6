// Preloaded into a windowed run by window_timing.py: appends the monotonic time (ns) of every
// SDL_RenderPresent to the file in QV_PRESENT_LOG, so frame times are read from outside the
// game without a line of it changed.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static std::FILE* out = [] {
    const char* path = std::getenv("QV_PRESENT_LOG");
    return path ? std::fopen(path, "w") : nullptr;
  }();
  if (next) next(renderer);
  if (out) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(out, "%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    std::fflush(out);
  }
}
