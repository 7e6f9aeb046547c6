/*
 * Sprite frames become SDL textures here, and one memory budget decides how long they stay.
 * frame() looks the key up in textures_; on a miss it takes the picture from the painter or paints
 * it itself, and make_texture() uploads and counts it. begin_frame() counts pictures still waiting
 * in the painter through ahead_, until they are taken or dropped. The budget's drop callbacks come
 * back into destroy(), so textures_ and kept_ must be filled in before a texture is counted.
 */
#include "engine/sdl/sprite_textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log.h"

namespace qv {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, const SpriteTable& sprites,
                               const Artwork& art)
    : renderer_(renderer), sprites_(sprites), art_(art) {}

SpriteTextures::~SpriteTextures() {
  on_destroy_ = nullptr;  // what listens may be gone already
  clear();
  painter_.reset();  // before the budget entries of its pictures go
}

void SpriteTextures::paint_ahead() {
  // The allowance is worked out once, from the limit at this moment: the default 64 MiB lets the
  // painter hold 16 MiB of pictures.
  if (!painter_) {
    painter_ = std::make_unique<SpritePainter>(sprites_, art_, budget_.limit() / kAheadShare,
                                               kAheadWorkers);
  }
}

void SpriteTextures::expect(std::span<const SpriteId> sprites) {
  if (!painter_) return;
  // The first frame of each first: that is what a room shows as it begins.
  std::vector<std::uint64_t> keys;
  for (int pass = 0; pass < 2; ++pass) {
    for (SpriteId sprite : sprites) {
      const SpriteInfo* info = sprites_.find(sprite);
      if (!info) continue;
      // Pass 0 stops after frame 0 and pass 1 starts at frame 1, so sprites A and B with 3 frames
      // each give A0 B0 A1 A2 B1 B2.
      const int frames = pass == 0 ? 1 : std::max(1, info->frames);
      for (int f = pass; f < frames; ++f) {
        const std::uint64_t key = key_of(sprite, f);
        if (!textures_.count(key) && !ahead_.count(key)) keys.push_back(key);
      }
    }
  }
  if (!keys.empty()) painter_->ask(keys);
}

void SpriteTextures::begin_frame() {
  budget_.next_frame();
  if (!painter_) return;
  // Pictures painted ahead count against the budget from the frame after they are made, if
  // they fit; those that do not are let go.
  for (auto [key, bytes] : painter_->newly_ready()) {
    // The budget runs this after removing its own entry, so the handle is erased from ahead_
    // without calling forget().
    auto counted = budget_.add_unused(bytes, [this, key] {
      painter_->drop(key);
      ahead_.erase(key);
    });
    if (counted) {
      ahead_[key] = *counted;
    } else {
      painter_->drop(key);
    }
  }
}

// The listener runs first, while the texture still exists. `counted` is false when the budget
// itself drops the entry: the handle has then left its list, and forget() would use a dead
// iterator.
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
  // The keys were gathered first because destroy() erases from textures_, which would break a loop
  // over that map; known-empty entries go with the clear() below.
  for (std::uint64_t key : keys) destroy(key, true);
  textures_.clear();
}

bool SpriteTextures::make_one_ahead() {
  if (!painter_) return false;
  std::optional<std::pair<std::uint64_t, SpritePainter::Picture>> ready = painter_->take_any();
  if (!ready) return false;
  const std::uint64_t key = ready->first;
  // The picture's own count goes first, or the room check below would count its bytes twice.
  if (auto a = ahead_.find(key); a != ahead_.end()) {
    budget_.forget(a->second);
    ahead_.erase(a);
  }
  // Only into room that is free: a texture made ahead drops none in use.
  if (!textures_.count(key) && budget_.bytes() + ready->second.bytes() <= budget_.limit()) {
    const SpriteId sprite = static_cast<SpriteId>(key >> 32);
    if (!make_texture(std::move(ready->second), sprite, key, false)) textures_[key] = nullptr;
  }
  // True even when the picture did not fit and was let go; frame() paints it again if it is
  // needed.
  return true;
}

std::uint64_t SpriteTextures::key_of(SpriteId sprite, int frame) {
  return SpritePainter::key(sprite, frame);
}

SDL_Texture* SpriteTextures::make_texture(SpritePainter::Picture painted, SpriteId sprite,
                                          std::uint64_t key, bool used) {
  const Image& img = painted.image;
  if (img.pixels.empty()) return nullptr;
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
  Kept kept{std::move(painted.cover), {}, {}};
  void* pixels = nullptr;
  int pitch = 0;
  if (keep_pictures_ && SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
    kept.picture = PixelSource(static_cast<const std::uint32_t*>(pixels), img.w, img.h, pitch / 4);
    SDL_UnlockTexture(tex);
  }
  // References into an unordered_map survive the insertion and removal of other elements, so
  // `entry` is still good after add() has dropped other textures. The new one is not among them:
  // add() stamps it with the current frame, which trim() spares.
  auto& entry = kept_.emplace(tex, std::move(kept)).first->second;
  textures_[key] = tex;  // in place before the budget may drop others
  const std::size_t bytes = img.pixels.size() * 4;
  auto drop = [this, key] { destroy(key, false); };
  std::optional<TextureBudget::Handle> unused;
  if (!used) unused = budget_.add_unused(bytes, drop);
  entry.counted = unused ? *unused : budget_.add(bytes, drop);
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
  if (!make_texture(SpritePainter::prepare(picture), sprite, key)) textures_[key] = nullptr;
}

SDL_Texture* SpriteTextures::frame(SpriteId sprite, double frame_index) {
  const SpriteInfo* info = sprites_.find(sprite);
  if (!info) return nullptr;
  double frames = info->frames > 0 ? info->frames : 1;
  // With 4 frames, -1.5 floors to -2, fmod keeps the sign, and adding 4 below makes it frame 2;
  // 5.7 gives frame 1.
  double wrapped = std::isfinite(frame_index) ? std::fmod(std::floor(frame_index), frames) : 0;
  if (wrapped < 0) wrapped += frames;
  int frame = static_cast<int>(wrapped);
  const std::uint64_t key = key_of(sprite, frame);
  if (auto it = textures_.find(key); it != textures_.end()) {
    if (it->second) budget_.use(kept_.find(it->second)->second.counted);
    return it->second;
  }
  std::optional<SpritePainter::Picture> painted;
  if (painter_) {
    painted = painter_->take(key);
    if (auto a = ahead_.find(key); a != ahead_.end()) {
      budget_.forget(a->second);  // counted again as a texture
      ahead_.erase(a);
    }
  }
  // Not painted ahead (or not yet begun): painted now, as the frame needs it.
  if (!painted) painted = SpritePainter::paint_now(art_, *info, frame);
  SDL_Texture* tex = make_texture(std::move(*painted), sprite, key);
  // Remembered as nullptr, so later calls return at once instead of painting again, until clear()
  // or put().
  if (!tex) textures_[key] = nullptr;
  return tex;
}

}  // namespace qv
