#include "engine/sdl/sprite_textures.h"

#include <cmath>
#include <vector>

#include "engine/log.h"

namespace qv {
namespace {

// Gives fully transparent pixels the colour of their opaque neighbours (alpha stays 0), so
// that filtered scaling fades edges out instead of darkening them towards black. In place: only
// pixels without alpha change, and only pixels with alpha are read as neighbours.
void bleed_edges(Image& img) {
  const Image& src = img;
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      if (src.at(x, y) >> 24) continue;
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
          std::uint32_t p = src.at(nx, ny);
          if (!(p >> 24)) continue;
          r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, ++n;
        }
      }
      if (n) img.at(x, y) = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  }
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, const SpriteTable& sprites,
                               const Artwork& art)
    : renderer_(renderer), sprites_(sprites), art_(art) {}

SpriteTextures::~SpriteTextures() {
  on_destroy_ = nullptr;  // what listens may be gone already
  clear();
}

void SpriteTextures::destroy(std::uint64_t key, bool counted) {
  auto it = textures_.find(key);
  SDL_Texture* tex = it->second;
  if (on_destroy_) on_destroy_(tex);
  auto kept = kept_.find(tex);
  if (counted) budget_.forget(kept->second.counted);
  kept_.erase(kept);
  SDL_DestroyTexture(tex);
  textures_.erase(it);
}

void SpriteTextures::clear() {
  std::vector<std::uint64_t> keys;
  for (auto& [key, tex] : textures_) {
    if (tex) keys.push_back(key);
  }
  for (std::uint64_t key : keys) destroy(key, true);
  textures_.clear();
}

std::uint64_t SpriteTextures::key_of(SpriteId sprite, int frame) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(sprite)) << 32) |
         static_cast<std::uint32_t>(frame);
}

SDL_Texture* SpriteTextures::make_texture(Image img, SpriteId sprite, std::uint64_t key) {
  if (img.w <= 0 || img.h <= 0 || img.pixels.size() != static_cast<std::size_t>(img.w) * img.h) {
    return nullptr;
  }
  bleed_edges(img);
  // Image words are 0xAARRGGBB, which is SDL's ARGB8888 in native byte order.
  SDL_Texture* tex = SDL_CreateTexture(
      renderer_, SDL_PIXELFORMAT_ARGB8888,
      keep_pictures_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, img.w, img.h);
  if (!tex) {
    log_warn_limited(
        "render", "texture",
        "cannot make a texture for sprite " + std::to_string(sprite) + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(tex, nullptr, img.pixels.data(), img.w * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  Kept kept{coverage_of(img), {}, {}};
  void* pixels = nullptr;
  int pitch = 0;
  if (keep_pictures_ && SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
    kept.picture = PixelSource(static_cast<const std::uint32_t*>(pixels), img.w, img.h, pitch / 4);
    SDL_UnlockTexture(tex);
  }
  auto& entry = kept_.emplace(tex, std::move(kept)).first->second;
  textures_[key] = tex;  // in place before the budget may drop others
  entry.counted = budget_.add(img.pixels.size() * 4, [this, key] { destroy(key, false); });
  return tex;
}

const Coverage* SpriteTextures::coverage(SDL_Texture* texture) const {
  auto it = kept_.find(texture);
  return it == kept_.end() ? nullptr : &it->second.cover;
}

const PixelSource* SpriteTextures::picture(SDL_Texture* texture) const {
  auto it = kept_.find(texture);
  return it == kept_.end() || !it->second.picture.pixels ? nullptr : &it->second.picture;
}

void SpriteTextures::put(SpriteId sprite, int frame, const Image& picture) {
  const std::uint64_t key = key_of(sprite, frame);
  if (auto it = textures_.find(key); it != textures_.end() && it->second) destroy(key, true);
  if (!make_texture(picture, sprite, key)) textures_[key] = nullptr;
}

SDL_Texture* SpriteTextures::frame(SpriteId sprite, double frame_index) {
  const SpriteInfo* info = sprites_.find(sprite);
  if (!info) return nullptr;
  double frames = info->frames > 0 ? info->frames : 1;
  double wrapped = std::isfinite(frame_index) ? std::fmod(std::floor(frame_index), frames) : 0;
  if (wrapped < 0) wrapped += frames;
  int frame = static_cast<int>(wrapped);
  const std::uint64_t key = key_of(sprite, frame);
  if (auto it = textures_.find(key); it != textures_.end()) {
    if (it->second) budget_.use(kept_.find(it->second)->second.counted);
    return it->second;
  }
  SDL_Texture* tex = make_texture(art_.paint(*info, frame), sprite, key);
  if (!tex) textures_[key] = nullptr;
  return tex;
}

}  // namespace qv
