// Text with SDL2_ttf: the game's three fonts, measurement, and white text pictures kept a while.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/renderer.h"

namespace qv {

class SdlText {
 public:
  explicit SdlText(SDL_Renderer* renderer);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // False when a font could not be opened (logged once): texts then draw nothing and
  // measure with the headless metrics.
  bool ok() const { return ok_; }

  // Widest "#"-separated line and height of all lines, px of the font.
  double width(std::string_view text, FontId font);
  double height(std::string_view text, FontId font);

  struct Picture {
    SDL_Texture* texture = nullptr;  // white, alpha-shaped; nullptr for an empty text
    int w = 0, h = 0;                // px
  };
  // The text laid out line by line ("#" breaks), each line placed by `halign` inside the
  // block. Kept until it has gone unused for a while.
  Picture picture(std::string_view text, FontId font, HAlign halign);

  // Once per frame: frees pictures not used lately.
  void end_frame();
  void clear();  // drops every picture (after the renderer lost them)

 private:
  struct Entry {
    Picture picture;
    std::uint64_t used = 0;  // frame of last use
  };
  // Frees pictures not used in the last `keep_frames` frames.
  void evict(std::uint64_t keep_frames);
  SDL_Surface* render_block(std::string_view text, TTF_Font* font, HAlign halign);

  SDL_Renderer* renderer_;
  TTF_Font* fonts_[3] = {};
  bool ok_ = false;
  bool ttf_started_ = false;
  std::unordered_map<std::string, Entry> cache_;  // key: font, halign, text
  std::uint64_t frame_ = 0;
};

}  // namespace qv
