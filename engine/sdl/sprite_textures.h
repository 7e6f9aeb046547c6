// Sprite frames as SDL textures, painted from the manifest on first use (or ahead, on a worker
// thread) and kept while the memory budget allows.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>

#include "engine/artwork.h"
#include "engine/image.h"
#include "engine/sdl/copy_plan.h"
#include "engine/sdl/pixel_blit.h"
#include "engine/sdl/sprite_painter.h"
#include "engine/sdl/texture_budget.h"
#include "engine/sprite_table.h"

namespace qv {

class SpriteTextures {
 public:
  // `art` paints the frames; it must outlive the textures.
  SpriteTextures(SDL_Renderer* renderer, const SpriteTable& sprites, const Artwork& art);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The texture of frame `frame` (rounded down, wrapped into [0, frames); not a number is
  // frame 0) of `sprite`; nullptr for a number outside the manifest or an empty picture.
  // Paints it the first time, or again after the budget dropped it. The texture stays valid
  // until the next frame begins (budget().next_frame()).
  SDL_Texture* frame(SpriteId sprite, double frame);
  // From now on the frames of the sprites given to expect() are painted ahead on a worker
  // thread; frame() then takes a ready picture and only uploads it. A frame that is not ready
  // is painted at once as before (one the worker is painting is waited for): the same bytes
  // either way. Pictures painted ahead count against the budget, and the worker holds at most
  // a quarter of it not yet taken.
  void paint_ahead();
  // The sprites that will be drawn soon (a room about to begin): every frame of each, the
  // first frames first, ahead of what was expected before. Nothing without paint_ahead().
  void expect(std::span<const SpriteId> sprites);
  // Waits until the painter has nothing it may paint (tests, tools).
  void wait_for_painter() {
    if (painter_) painter_->wait_idle();
  }
  // A frame begins: the budget's frame, and the pictures painted ahead since are counted.
  void begin_frame();
  // Makes the texture of one picture painted ahead and ready, if there is one (between frames,
  // while the game waits for the next). False when none is ready.
  bool make_one_ahead();
  // Where the picture of a texture handed out by frame() has ink; nullptr for another one.
  const Coverage* coverage(SDL_Texture* texture) const;
  // On (SDL's software renderer only): the pixels of textures made from now on can be read,
  // for copies done by hand. There a streaming texture's pixels are its own surface's, which
  // locking hands out as they are, so no second copy of the picture is kept.
  void keep_pictures(bool on) { keep_pictures_ = on; }
  // The picture of a texture handed out by frame() (edges bled) when it can be read; nullptr
  // otherwise.
  const PixelSource* picture(SDL_Texture* texture) const;
  // Uses `picture` for that frame instead of painting it (tests, tools).
  void put(SpriteId sprite, int frame, const Image& picture);
  // Drops every texture (after the renderer lost them); they are painted again on use.
  void clear();
  std::size_t size() const { return textures_.size(); }
  // The budget these textures (with their kept pictures) count against; the scaled copies of
  // them share it.
  TextureBudget& budget() { return budget_; }
  // Called with each texture about to be destroyed, so that what was made from it goes too.
  void on_destroy(std::function<void(SDL_Texture*)> f) { on_destroy_ = std::move(f); }

 private:
  static std::uint64_t key_of(SpriteId sprite, int frame);
  // `used`: in the frame being drawn; else made ahead, the first to go over the budget.
  SDL_Texture* make_texture(SpritePainter::Picture painted, SpriteId sprite, std::uint64_t key,
                            bool used = true);
  // Destroys the texture of `key` (which has one); `counted`: the budget still holds it.
  void destroy(std::uint64_t key, bool counted);

  SDL_Renderer* renderer_;
  const SpriteTable& sprites_;
  const Artwork& art_;
  // Key: sprite number in the high word, frame in the low word. nullptr: known empty.
  std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
  struct Kept {
    Coverage cover;
    PixelSource picture;  // no pixels unless keep_pictures_
    TextureBudget::Handle counted;
  };
  std::unordered_map<SDL_Texture*, Kept> kept_;
  bool keep_pictures_ = false;
  TextureBudget budget_{TextureBudget::kDefaultLimit};
  std::function<void(SDL_Texture*)> on_destroy_;
  static constexpr std::size_t kAheadShare = 4;
  // A fight's scenery takes two workers most of a frame; a phone has the cores.
  static constexpr int kAheadWorkers = 2;
  std::unique_ptr<SpritePainter> painter_;  // nullptr: every frame painted on first use
  // The painted-ahead pictures the budget counts, until they are taken or dropped.
  std::unordered_map<std::uint64_t, TextureBudget::Handle> ahead_;
};

}  // namespace qv
