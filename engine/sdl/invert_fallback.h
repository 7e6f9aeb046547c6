// The inverting blend done by hand, for renderers without custom blend factors.
#pragma once

#include <SDL2/SDL.h>

namespace qv {

// Reads the pixels of a rectangle of the current target back, inverts them and copies them
// back through a scratch texture kept for the next one (the software renderer).
class InvertFallback {
 public:
  explicit InvertFallback(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~InvertFallback() { clear(); }
  InvertFallback(const InvertFallback&) = delete;
  InvertFallback& operator=(const InvertFallback&) = delete;

  // Each channel under `rect` (target px, non-empty, inside the target) becomes one minus its
  // value, times the channel of `s`. Nothing is drawn when the scratch texture cannot be made
  // or the pixels cannot be read.
  void invert(const SDL_Rect& rect, SDL_Color s);
  // Drops the scratch texture (after the renderer lost its textures).
  void clear();

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* scratch_ = nullptr;
  int scratch_w_ = 0, scratch_h_ = 0;
};

}  // namespace qv
