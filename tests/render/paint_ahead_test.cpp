// Sprite pictures painted ahead on worker threads: the same bytes as those painted on first
// use, a frame never shown the wrong picture, and the budget still holding.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "art/painted_artwork.h"
#include "engine/sdl/sprite_textures.h"
#include "tests/support/manifest_check.h"

namespace qv {
namespace {

const SpriteTable& manifest() {
  return test::manifest_sprites();
}

const PaintedArtwork& painted() {
  static const PaintedArtwork art(QV_DATA_DIR);
  return art;
}

// Paints as the game's art does, but off the test's thread only once the gate is open.
class GatedArtwork final : public Artwork {
 public:
  Image paint(const SpriteInfo& sprite, int frame) const override {
    if (std::this_thread::get_id() != owner_) {
      std::unique_lock lock(mutex_);
      ++waiting_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
    }
    return painted().paint(sprite, frame);
  }
  Pcm synth(const SoundInfo&) const override { return {}; }
  void wait_until_waiting(int n) const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waiting_ >= n; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::thread::id owner_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  mutable int waiting_ = 0;
  bool open_ = false;
};

// SpriteTextures on SDL's software renderer, their pictures readable.
class PaintAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    soft_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(soft_) << SDL_GetError();
  }
  void TearDown() override {
    if (soft_) SDL_DestroyRenderer(soft_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  std::unique_ptr<SpriteTextures> textures(const Artwork& art) {
    auto t = std::make_unique<SpriteTextures>(soft_, manifest(), art);
    t->keep_pictures(true);
    return t;
  }
  // The texture's pixels, row by row, with where it has ink.
  static std::vector<std::uint32_t> bytes_of(SpriteTextures& t, SDL_Texture* tex) {
    std::vector<std::uint32_t> out;
    const PixelSource* p = t.picture(tex);
    if (!p) return out;
    for (int y = 0; y < p->h; ++y)
      out.insert(out.end(), p->pixels + y * p->pitch, p->pixels + y * p->pitch + p->w);
    const Coverage& c = *t.coverage(tex);
    out.insert(out.end(),
               {std::uint32_t(c.x0), std::uint32_t(c.y0), std::uint32_t(c.x1), std::uint32_t(c.y1),
                std::uint32_t(c.solid_y0), std::uint32_t(c.solid_y1)});
    return out;
  }
  static SpriteId id(const char* name) { return manifest().number_of(name); }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* soft_ = nullptr;
};

TEST_F(PaintAhead, PicturesPaintedAheadAreByteForByteThoseOfFirstUse) {
  // Scenery wider than any other, a many-framed pose, on-screen keys with alpha, a face.
  const std::vector<SpriteId> sprites = {id("s_bk_1b"), id("s_arvel_stand"),
                                         id("s_android_buttons_alpha"), id("s_korlin_face")};
  auto first_use = textures(painted());
  auto ahead = textures(painted());
  ahead->paint_ahead();
  ahead->expect(sprites);
  ahead->wait_for_painter();
  ahead->begin_frame();  // counts them in
  // Half become textures between frames, the other half when a frame asks for them.
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(ahead->make_one_ahead());
  int frames = 0;
  for (SpriteId s : sprites) {
    ASSERT_NE(s, kNone);
    for (int f = 0; f < manifest().find(s)->frames; ++f, ++frames) {
      SCOPED_TRACE(manifest().find(s)->name + " frame " + std::to_string(f));
      auto want = bytes_of(*first_use, first_use->frame(s, f));
      ASSERT_FALSE(want.empty());
      EXPECT_EQ(bytes_of(*ahead, ahead->frame(s, f)), want);
    }
  }
  EXPECT_GT(frames, 3);
  EXPECT_FALSE(ahead->make_one_ahead());  // every one was taken
}

TEST_F(PaintAhead, AFrameAskingForAQueuedPictureGetsTheRightOne) {
  GatedArtwork gated;
  auto reference = textures(painted());
  auto t = textures(gated);
  t->paint_ahead();
  const SpriteId a = id("s_bk_1c"), b = id("s_floor_1"), c = id("s_arvel_face");
  t->expect(std::vector<SpriteId>{a, b, c});
  gated.wait_until_waiting(2);  // both workers hold a and b; c is still queued
  // c is painted at once on the frame's thread, not waited for.
  EXPECT_EQ(bytes_of(*t, t->frame(c, 0)), bytes_of(*reference, reference->frame(c, 0)));
  gated.open();
  // a is being painted or ready: either way the frame gets its picture.
  EXPECT_EQ(bytes_of(*t, t->frame(a, 0)), bytes_of(*reference, reference->frame(a, 0)));
  EXPECT_EQ(bytes_of(*t, t->frame(b, 0)), bytes_of(*reference, reference->frame(b, 0)));
}

TEST_F(PaintAhead, PicturesPaintedAheadCountAgainstTheBudgetAndGiveWayToTexturesInUse) {
  const SpriteId layer = id("s_bk_1"), other = id("s_bk_1b"), pose = id("s_arvel_move");
  const std::size_t layer_bytes =
      std::size_t{4} * manifest().find(layer)->width * manifest().find(layer)->height;
  auto t = textures(painted());
  t->budget().set_limit(layer_bytes + 40'000);  // room for the layer and little more
  t->paint_ahead();
  t->expect(std::vector<SpriteId>{layer});
  t->wait_for_painter();
  t->begin_frame();
  EXPECT_EQ(t->budget().bytes(), layer_bytes);
  // A texture a frame needs takes its room from the pictures not used yet.
  t->begin_frame();
  ASSERT_NE(t->frame(other, 0), nullptr);
  EXPECT_EQ(t->budget().dropped(), 1u);
  EXPECT_LE(t->budget().bytes(), t->budget().limit());
  // Pictures that do not fit are not counted, nor kept: every frame still shows its own.
  t->expect(std::vector<SpriteId>{layer, pose});
  t->wait_for_painter();
  t->begin_frame();
  EXPECT_LE(t->budget().bytes(), t->budget().limit());
  auto reference = textures(painted());
  for (SpriteId s : {pose, layer}) {
    for (int f = 0; f < manifest().find(s)->frames; ++f) {
      EXPECT_EQ(bytes_of(*t, t->frame(s, f)), bytes_of(*reference, reference->frame(s, f)));
    }
  }
}

}  // namespace
}  // namespace qv
