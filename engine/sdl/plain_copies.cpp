#include "engine/sdl/plain_copies.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

bool same_colour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

PlainCopies::PlainCopies(SDL_Renderer* renderer, SpriteTextures& textures)
    : renderer_(renderer), textures_(textures), scaled_(renderer, textures.budget()) {
  textures_.on_destroy([this](SDL_Texture* source) { scaled_.drop_source(source); });
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool PlainCopies::draw_as_rect(SDL_Texture* texture, const SDL_Vertex v[4], bool sprite_texture,
                               const Drawing& d) {
  if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
      v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x) {
    return false;  // turned
  }
  const SDL_Color c = v[0].color;
  if (!same_colour(v[1].color, c) || !same_colour(v[2].color, c) || !same_colour(v[3].color, c)) {
    return !texture && fill_vertical_gradient(v, d);
  }
  float l = v[0].position.x, r = v[1].position.x, t = v[0].position.y, b = v[3].position.y;
  int flip = SDL_FLIP_NONE;
  if (r < l) std::swap(l, r), flip |= SDL_FLIP_HORIZONTAL;
  if (b < t) std::swap(t, b), flip |= SDL_FLIP_VERTICAL;
  if (software_) {
    // The software rasteriser drops the fraction of every corner (towards zero): a copy over
    // the same whole pixels covers exactly what the triangles would.
    l = std::trunc(l), r = std::trunc(r), t = std::trunc(t), b = std::trunc(b);
  }
  const SDL_FRect dst{l, t, r - l, b - t};
  if (dst.w <= 0 || dst.h <= 0) return true;  // covers no pixel
  if (!texture) {
    // Opaque over the top needs no blending (a plain fill on the software renderer).
    if (d.blend == BlendMode::Normal && c.a == 255) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return true;
  }
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  const Coverage* cover = software_ && sprite_texture ? textures_.coverage(texture) : nullptr;
  // Straight into the output, scaled as it is copied: no copy at the shown size is made, so
  // a picture shown at a width that changes from frame to frame costs nothing to keep.
  if (cover && copy_by_hand(textures_.picture(texture), *cover, w, h, l, t, flip, c, d.blend)) {
    return true;
  }
  SDL_Texture* shown = texture;  // the texture itself, or its copy at the shown size
  int tw = 0, th = 0;
  if (software_) {
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (sprite_texture && (tw != w || th != h)) {
      if (SDL_Texture* copy = scaled_.at_size(texture, w, h)) shown = copy;
    }
    // Its triangles sample the nearest texel whatever the texture asks for.
    SDL_SetTextureScaleMode(shown, SDL_ScaleModeNearest);
  }
  const bool unscaled = shown != texture || (tw == w && th == h);
  SDL_SetTextureBlendMode(shown, d.sdl_blend);
  SDL_SetTextureColorMod(shown, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(shown, c.a);
  if (cover && flip == SDL_FLIP_NONE && unscaled) {
    // Unscaled on the software renderer: only the part with ink is blended, and its opaque
    // rows are copied as they are.
    const CopyPlan plan = plan_copy(*cover, tw, th, w, h);
    const int x = static_cast<int>(l), y = static_cast<int>(t);
    auto piece = [&](const SDL_Rect& src) {
      if (src.w <= 0 || src.h <= 0) return;
      const SDL_Rect to{x + src.x, y + src.y, src.w, src.h};
      SDL_RenderCopy(renderer_, shown, &src, &to);
    };
    piece(plan.above);
    const bool opaque = d.blend == BlendMode::Normal && c.a == 255;
    if (opaque) SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
    piece(plan.solid);
    if (opaque) SDL_SetTextureBlendMode(shown, d.sdl_blend);
    piece(plan.below);
    return true;
  }
  if (flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, shown, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, shown, nullptr, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
  return true;
}

bool PlainCopies::copy_by_hand(const PixelSource* picture, const Coverage& cover, int w, int h,
                               float l, float t, int flip, SDL_Color c, BlendMode blend) {
  if (!picture || !direct_.pixels || blend == BlendMode::Invert ||
      SDL_GetRenderTarget(renderer_) != nullptr || SDL_RenderIsClipEnabled(renderer_)) {
    return false;
  }
  SDL_RenderFlush(renderer_);  // what SDL still holds is drawn first
  const CopyPlan plan = plan_copy(cover, picture->w, picture->h, w, h);
  Blit b;
  b.flip_x = flip & SDL_FLIP_HORIZONTAL;
  b.flip_y = flip & SDL_FLIP_VERTICAL;
  b.mod = (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
  if (w != picture->w) {
    nearest_texels(picture->w, w, cols_);
    b.cols = cols_.data();
  }
  if (h != picture->h) {
    nearest_texels(picture->h, h, rows_);
    b.rows = rows_.data();
  }
  const BlitMode mode = blend == BlendMode::Additive ? BlitMode::Add : BlitMode::Blend;
  auto piece = [&](const SDL_Rect& src, BlitMode m) {
    b.sx = src.x, b.sy = src.y, b.w = src.w, b.h = src.h, b.mode = m;
    b.dx = static_cast<int>(l) + (b.flip_x ? w - src.x - src.w : src.x);
    b.dy = static_cast<int>(t) + (b.flip_y ? h - src.y - src.h : src.y);
    if (src.w > 0 && src.h > 0) blit(*picture, b, direct_);
  };
  piece(plan.above, mode);
  // Opaque rows over the top need no blending.
  piece(plan.solid, mode == BlitMode::Blend && c.a == 255 ? BlitMode::Copy : mode);
  piece(plan.below, mode);
  return true;
}

void PlainCopies::set_direct_target(SDL_Surface* surface) {
  direct_ = PixelTarget{};
  const SDL_PixelFormat* f = surface ? surface->format : nullptr;
  if (!software_ || !f || f->BytesPerPixel != 4 || f->Rmask != 0xFF0000u || f->Gmask != 0xFF00u ||
      f->Bmask != 0xFFu || SDL_MUSTLOCK(surface)) {
    return;
  }
  direct_ = PixelTarget{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                        surface->pitch / 4};
  textures_.keep_pictures(true);
}

bool PlainCopies::fill_vertical_gradient(const SDL_Vertex v[4], const Drawing& d) {
  // The software rasteriser is slowest at what the bars draw most: a top colour fading into a
  // bottom one. One fill per row of whole pixels, the colour taken at the row's middle.
  if (!software_ || !same_colour(v[0].color, v[1].color) || !same_colour(v[2].color, v[3].color) ||
      v[3].position.y < v[0].position.y) {
    return false;
  }
  const float l = std::trunc(std::min(v[0].position.x, v[1].position.x)),
              r = std::trunc(std::max(v[0].position.x, v[1].position.x));
  const int t = static_cast<int>(v[0].position.y), b = static_cast<int>(v[3].position.y);
  if (r <= l || b <= t) return true;
  const SDL_Color top = v[0].color, bottom = v[3].color;
  const bool opaque = d.blend == BlendMode::Normal && top.a == 255 && bottom.a == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const int from = std::max(t, 0), to = std::min(b, d.target_h);
  for (int y = from; y < to; ++y) {
    const double f = (y + 0.5 - t) / (b - t);
    auto mix = [f](Uint8 a, Uint8 z) { return static_cast<Uint8>(std::lround(a + (z - a) * f)); };
    SDL_SetRenderDrawColor(renderer_, mix(top.r, bottom.r), mix(top.g, bottom.g),
                           mix(top.b, bottom.b), mix(top.a, bottom.a));
    const SDL_FRect row{l, static_cast<float>(y), r - l, 1};
    SDL_RenderFillRectF(renderer_, &row);
  }
  return true;
}

}  // namespace qv
