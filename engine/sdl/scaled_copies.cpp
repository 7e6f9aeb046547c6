#include "engine/sdl/scaled_copies.h"

#include "engine/log.h"

namespace qv {

SDL_Texture* ScaledCopies::at_size(SDL_Texture* source, int w, int h) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  if (bytes > kBudgetBytes / 4) return nullptr;
  if (keep_pictures_) bytes *= 2;
  const Key key{source, w, h};
  if (auto it = copies_.find(key); it != copies_.end()) return it->second;
  if (bytes_ + bytes > kBudgetBytes) clear();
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
    if (ok && keep_pictures_) {
      Image pic(w, h);
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pic.pixels.data(),
                               w * 4) == 0) {
        pictures_.emplace(copy, std::move(pic));
      }
    }
    SDL_SetRenderTarget(renderer_, target);
    if (ok) {
      SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
      bytes_ += bytes;
    } else {
      SDL_DestroyTexture(copy);
      copy = nullptr;
    }
  }
  if (!copy) log_warn_limited("render", "scaled", std::string("no scaled copy: ") + SDL_GetError());
  copies_.emplace(key, copy);
  return copy;
}

const Image* ScaledCopies::picture(SDL_Texture* copy) const {
  auto it = pictures_.find(copy);
  return it == pictures_.end() ? nullptr : &it->second;
}

void ScaledCopies::clear() {
  for (auto& [key, copy] : copies_) {
    if (copy) SDL_DestroyTexture(copy);
  }
  copies_.clear();
  pictures_.clear();
  bytes_ = 0;
}

}  // namespace qv
