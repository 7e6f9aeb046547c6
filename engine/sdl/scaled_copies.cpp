/*
 * Keeps textures redrawn at the size they are shown, one per source and size, with their bytes
 * counted in a shared budget. at_size() finds or makes a copy, and remembers a failure as an entry
 * with a null texture. A copy leaves the map through the budget's callback, drop_source() or
 * clear(), and its texture is destroyed on each of these ways.
 */
#include "engine/sdl/scaled_copies.h"

#include "engine/log.h"

namespace qv {

SDL_Texture* ScaledCopies::at_size(SDL_Texture* source, int w, int h) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  // With a limit of 4 MiB, a 512 x 512 copy (1 MiB) is still made, a 513 x 512 one is not.
  if (bytes > budget_.limit() / 4) return nullptr;
  const Key key{source, w, h};
  if (auto it = copies_.find(key); it != copies_.end()) {
    if (it->second.texture) budget_.use(it->second.counted);
    return it->second.texture;
  }
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (copy) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0 &&
              SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    if (ok) {
      SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    } else {
      SDL_DestroyTexture(copy);
      copy = nullptr;
    }
  }
  if (!copy) {
    log_warn_limited("render", "scaled", std::string("no scaled copy: ") + SDL_GetError());
    // Later calls find this entry and return at once instead of trying again, until drop_source()
    // or clear() removes it.
    copies_.emplace(key, Copy{nullptr, {}});
    return nullptr;
  }
  // The copy is in the map before the budget may drop others (or, later, it).
  auto [it, added] = copies_.emplace(key, Copy{copy, {}});
  it->second.counted = budget_.add(bytes, [this, key] {
    // Relies on the entry still being there: release() takes a copy off the budget before its
    // entry goes.
    auto found = copies_.find(key);
    SDL_DestroyTexture(found->second.texture);
    copies_.erase(found);
  });
  return copy;
}

void ScaledCopies::release(Copy& copy) {
  if (!copy.texture) return;
  budget_.forget(copy.counted);
  SDL_DestroyTexture(copy.texture);
}

void ScaledCopies::drop_source(SDL_Texture* source) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->first.source != source) {
      ++it;
      continue;
    }
    release(it->second);
    it = copies_.erase(it);
  }
}

void ScaledCopies::clear() {
  for (auto& [key, copy] : copies_) release(copy);
  copies_.clear();
}

}  // namespace qv
