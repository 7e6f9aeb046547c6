// Sprite textures copied once at the size they are shown, for SDL's software renderer.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <unordered_map>

#include "engine/image.h"

namespace qv {

// The software renderer scales a blended copy slowly, and one reaching past the target's edge
// is first scaled whole into a surface of its own on every draw. A copy made once at the shown
// size is then drawn unscaled. Copies sample the nearest texel, as the software triangles do.
class ScaledCopies {
 public:
  explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledCopies() { clear(); }
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // `source` at w x h px, blended; nullptr when it is too large to keep or cannot be made (the
  // caller scales as it draws). Leaves `source`'s blend and colour settings changed. Copies
  // (with their pictures when kept) are kept until together they pass kBudgetBytes, then all
  // are dropped.
  SDL_Texture* at_size(SDL_Texture* source, int w, int h);
  // On: each copy's pixels are also read back once, for copies done by hand.
  void keep_pictures(bool on) { keep_pictures_ = on; }
  // The pixels of a copy at_size() handed out, while kept; nullptr otherwise.
  const Image* picture(SDL_Texture* copy) const;
  // Drops every copy (when a source texture may be gone).
  void clear();
  std::size_t size() const { return copies_.size(); }

  static constexpr std::size_t kBudgetBytes = std::size_t{96} << 20;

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

  SDL_Renderer* renderer_;
  std::unordered_map<Key, SDL_Texture*, KeyHash> copies_;  // nullptr: could not be made
  std::unordered_map<SDL_Texture*, Image> pictures_;
  bool keep_pictures_ = false;
  std::size_t bytes_ = 0;
};

}  // namespace qv
