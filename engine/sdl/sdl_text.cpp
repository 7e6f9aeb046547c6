/*
 * Lays out text with SDL2_ttf and hands it out as white textures for the caller to tint and place.
 * On a cache miss, picture has render_block draw the lines into one surface and makes a texture of
 * it. The cache owns the textures, so a returned one is valid only until it is evicted or cleared.
 * end_frame has to run once a frame, as its counter decides what is old.
 */
#include "engine/sdl/sdl_text.h"

#include <algorithm>
#include <vector>

#include "engine/font_metrics.h"
#include "engine/log.h"

namespace qv {
namespace {

// Pictures unused for this many frames are freed; texts that change every frame (timers,
// counters) so cost one texture each for two seconds.
constexpr std::uint64_t kKeepFrames = 120;
// Not a hard limit: pictures used in the current frame stay even when the cache is full.
constexpr std::size_t kMaxPictures = 1024;

// Gives at least one line, so an empty text is one line high; "a##b" gives three, the middle one
// empty.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '#') {
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  return lines;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    log_error("render", std::string("TTF_Init: ") + TTF_GetError());
    return;
  }
  // Kept apart from ok_, because TTF_Quit is due after a successful start even if a font is
  // missing.
  ttf_started_ = true;
  ok_ = true;
  for (int i = 0; i < kFontCount; ++i) {
    std::string path = std::string(kFontDir) + kFontFaces[i].file;
    fonts_[i] = TTF_OpenFont(path.c_str(), kFontFaces[i].px);
    if (!fonts_[i]) {
      log_error("render", "cannot open font " + path + ": " + TTF_GetError());
      ok_ = false;
      continue;
    }
    // Kerning off keeps the window's widths equal to the headless metrics.
    TTF_SetFontKerning(fonts_[i], 0);
  }
}

// Fonts have to be closed before TTF_Quit, and the textures need the renderer still alive.
SdlText::~SdlText() {
  clear();
  for (TTF_Font* f : fonts_) {
    if (f) TTF_CloseFont(f);
  }
  if (ttf_started_) TTF_Quit();
}

void SdlText::clear() {
  for (auto& [key, e] : cache_) {
    if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
  }
  cache_.clear();
}

double SdlText::width(std::string_view text, FontId font) {
  TTF_Font* f = fonts_[known_font(font)];
  if (!f) return measure_text_width(text, font);
  int widest = 0;
  for (const std::string& line : split_lines(text)) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  return widest;
}

double SdlText::height(std::string_view text, FontId font) {
  TTF_Font* f = fonts_[known_font(font)];
  if (!f) return measure_text_height(text, font);
  return TTF_FontLineSkip(f) * static_cast<double>(split_lines(text).size());
}

SDL_Surface* SdlText::render_block(std::string_view text, TTF_Font* font, HAlign halign) {
  std::vector<SDL_Surface*> lines;
  int w = 0;
  for (const std::string& line : split_lines(text)) {
    SDL_Surface* s = nullptr;
    if (!line.empty())
      s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) w = std::max(w, s->w);
    // Empty or failed lines are kept as null, so that the index still gives the line's height in
    // the block.
    lines.push_back(s);
  }
  int skip = TTF_FontLineSkip(font);
  int h = skip * static_cast<int>(lines.size());
  SDL_Surface* block = nullptr;
  if (w > 0 && h > 0) block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Transparent white rather than black, so that linear scaling does not darken the edges of the
  // letters.
  if (block) SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* s = lines[i];
    if (!s) continue;
    if (block) {
      // In a block 100 wide, a line of 40 starts at 0, 30 or 60.
      int x = halign == HAlign::Left ? 0 : halign == HAlign::Center ? (w - s->w) / 2 : w - s->w;
      SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, block, &dst);
    }
    SDL_FreeSurface(s);
  }
  return block;
}

SdlText::Picture SdlText::picture(std::string_view text, FontId font, HAlign halign) {
  font = known_font(font);
  TTF_Font* f = fonts_[font];
  if (!f || text.empty()) return {};
  std::string key;
  key.reserve(text.size() + 2);
  // Two characters of fixed length come first, so texts that begin with digits cannot clash with
  // another font or alignment.
  key += static_cast<char>('0' + font);
  key += static_cast<char>('0' + static_cast<int>(halign));
  key += text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.used = frame_;
    return it->second.picture;
  }
  Picture pic;
  if (SDL_Surface* block = render_block(text, f, halign)) {
    pic.texture = SDL_CreateTextureFromSurface(renderer_, block);
    pic.w = block->w;
    pic.h = block->h;
    SDL_FreeSurface(block);
    if (pic.texture) {
      SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
    }
  }
  // Frees what this frame has not used yet.
  if (cache_.size() >= kMaxPictures) evict(0);
  // Failures are stored too, so a text that cannot be rendered is not tried again every frame.
  cache_.emplace(std::move(key), Entry{pic, frame_});
  return pic;
}

void SdlText::end_frame() {
  evict(kKeepFrames);
  ++frame_;
}

void SdlText::evict(std::uint64_t keep_frames) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A picture last used in frame 10 goes at the end of frame 131, when the difference is 121.
    // used is never ahead of frame_, so the subtraction cannot wrap.
    if (frame_ - it->second.used > keep_frames) {
      if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qv
