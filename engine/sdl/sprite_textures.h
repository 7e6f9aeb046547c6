// Sprite frames as SDL textures, painted from the manifest on first use and kept until the end.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/artwork.h"
#include "engine/image.h"
#include "engine/sdl/copy_plan.h"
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
  // Paints it the first time.
  SDL_Texture* frame(SpriteId sprite, double frame);
  // Where the picture of a texture handed out by frame() has ink; nullptr for another one.
  const Coverage* coverage(SDL_Texture* texture) const;
  // On: the pictures of textures made from now on are kept too, for copies done by hand.
  void keep_pictures(bool on) { keep_pictures_ = on; }
  // The picture of a texture handed out by frame() (edges bled) while kept; nullptr otherwise.
  const Image* picture(SDL_Texture* texture) const;
  // Uses `picture` for that frame instead of painting it (tests, tools).
  void put(SpriteId sprite, int frame, const Image& picture);
  // Drops every texture (after the renderer lost them); they are painted again on use.
  void clear();
  std::size_t size() const { return textures_.size(); }
  // Changes whenever a texture handed out before may have been destroyed.
  std::uint64_t generation() const { return generation_; }

 private:
  static std::uint64_t key_of(SpriteId sprite, int frame);
  SDL_Texture* make_texture(Image img, SpriteId sprite);

  SDL_Renderer* renderer_;
  const SpriteTable& sprites_;
  const Artwork& art_;
  // Key: sprite number in the high word, frame in the low word. nullptr: known empty.
  std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
  struct Kept {
    Coverage cover;
    Image picture;  // empty unless keep_pictures_
  };
  std::unordered_map<SDL_Texture*, Kept> kept_;
  bool keep_pictures_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace qv
