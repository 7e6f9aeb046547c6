// Sprite textures copied once at the size they are shown, for SDL's software renderer.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <unordered_map>

#include "engine/sdl/texture_budget.h"

namespace qv {

// The software renderer scales a blended copy slowly, and one reaching past the target's edge
// is first scaled whole into a surface of its own on every draw. A copy made once at the shown
// size is then drawn unscaled. Copies sample the nearest texel, as the software triangles do.
// They count against `budget`, which the sprite textures share.
class ScaledCopies {
 public:
  ScaledCopies(SDL_Renderer* renderer, TextureBudget& budget)
      : renderer_(renderer), budget_(budget) {}
  ~ScaledCopies() { clear(); }
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // `source` at w x h px, blended; nullptr when it is too large to keep (over a quarter of the
  // budget) or cannot be made (the caller scales as it draws). Leaves `source`'s blend and
  // colour settings changed.
  SDL_Texture* at_size(SDL_Texture* source, int w, int h);
  // Drops the copies of `source` (before it is destroyed).
  void drop_source(SDL_Texture* source);
  // Drops every copy.
  void clear();
  std::size_t size() const { return copies_.size(); }

 private:
  struct Key {
    SDL_Texture* source;
    int w, h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.source) ^ (static_cast<std::size_t>(k.w) << 20) ^
             static_cast<std::size_t>(k.h);
    }
  };
  struct Copy {
    SDL_Texture* texture;  // nullptr: could not be made
    TextureBudget::Handle counted;
  };
  void release(Copy& copy);

  SDL_Renderer* renderer_;
  TextureBudget& budget_;
  std::unordered_map<Key, Copy, KeyHash> copies_;
};

}  // namespace qv
