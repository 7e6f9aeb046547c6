// Headless screenshots: a small room drawn to PNG with no display, read back and checked.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "art/painted_artwork.h"
#include "engine/sdl/shot.h"
#include "engine/world.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// Draws its sprite, a red band under it, and a caption in screen space.
class Painted : public Behaviour {
 public:
  // Room coordinates, with colours holding red in the low byte: 0x0000FF here is read back from
  // the PNG as 0xFF0000.
  void on_draw() override {
    world().renderer()->rectangle(0, 150, 320, 160, 0x0000FF, 1);
    world().draw_self(self());
  }
  void on_draw_screen() override {
    TextStyle style;
    style.font = 1;
    world().renderer()->text(4, 4, "Quarvex#shot", style);
  }
};

// Pixels lie row by row from the top with no padding, so (x, y) is `px[x + y * w]`.
struct Png {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // 0xRRGGBB
};

// A file that can't be loaded gives a 0 x 0 picture with no pixels, so callers check the size
// before they index `px`.
Png load_png(const std::string& path) {
  Png png;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return png;
  // One fixed 32-bit format, whatever the PNG was stored as, lets the loop below read whole pixels
  // and mask off the alpha.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  png.w = s->w;
  png.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by `pitch`, in bytes, because a surface may pad its rows beyond `w * 4`.
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) png.px.push_back(row[x] & 0xFFFFFF);
  }
  SDL_FreeSurface(s);
  return png;
}

TEST(Shot, WritesAPngOfASmallRoomWithoutADisplay) {
  test::TempDir dir;
  SpriteTable sprites;
  SpriteInfo body;
  body.number = 40;
  body.name = "s_test_body";
  body.width = 24;
  body.height = 48;
  // The origin is the middle of the bottom edge: placed at (160, 150), the body covers x 148..172
  // and y 102..150 of the room.
  body.xorigin = 12;
  body.yorigin = 48;
  body.look = "test";
  sprites.add(body);
  ObjectRegistry types;
  ObjectType t;
  t.number = 0;
  t.name = "o_painted";
  t.sprite = 40;
  t.make = [] { return std::make_unique<Painted>(); };
  types.add(t);
  RoomOrder rooms;
  RoomDef room;
  room.name = "rm_shot";
  room.width = 320;
  room.height = 180;
  room.colour = 0x402010;  // r 0x10, g 0x20, b 0x40
  room.view = {0, 0, 320, 180};
  room.instances = {{0, 160, 150, {}}};
  rooms.add(room);
  RecordingRenderer rec;
  World world(types, rooms, sprites, WorldServices{&rec, nullptr, nullptr, nullptr});
  // Twice the 320 x 180 view on both axes, so a room position doubles to give its pixel in the
  // shot.
  world.set_display(640, 360);
  world.start();
  world.step_frame();

  std::string path = dir.file("room.png");
  ASSERT_TRUE(write_shot_png(rec.last(), rec.view(), 640, 360, sprites, PaintedArtwork(QV_DATA_DIR),
                             path, rec.clear_colour()));
  Png png = load_png(path);
  // Fatal checks, since the fixed indexes below would run past the end of a smaller picture.
  ASSERT_EQ(png.w, 640);
  ASSERT_EQ(png.h, 360);
  const std::uint32_t background = 0x102040;
  EXPECT_EQ(png.px[0 + 359 * 640], background);  // bottom-left corner: only the room colour
  // Row 305 is room y 152.5, inside the band's 150..160.
  EXPECT_EQ(png.px[10 + 305 * 640], 0xFF0000u);  // the band, twice the room's size on screen
  int painted = 0;
  // Doubled, the body spans columns 296..344 and rows 204..300; the box stops at row 300, where
  // the band would count as paint.
  for (int y = 200; y < 300; ++y) {  // the sprite stands on the band at x 148..172
    for (int x = 290; x < 350; ++x) painted += png.px[x + y * 640] != background;
  }
  EXPECT_GT(painted, 200);
  int caption = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) caption += png.px[x + y * 640] != background;
  }
  EXPECT_GT(caption, 50);
}

// Two separate failures: a folder that doesn't exist, and a picture of zero width.
TEST(Shot, AFailedWriteSaysSo) {
  SpriteTable sprites;
  PaintedArtwork art(QV_DATA_DIR);
  EXPECT_FALSE(write_shot_png({}, View{}, 16, 16, sprites, art, "/nonexistent-dir/x.png"));
  EXPECT_FALSE(write_shot_png({}, View{}, 0, 16, sprites, art, "unused.png"));
}

TEST(Shot, TheGameWritesAScreenshotInAHeadlessRun) {
  const char* bin = std::getenv("QV_GAME_BIN");
  if (!bin) GTEST_SKIP() << "QV_GAME_BIN is set by ctest";
  test::TempDir dir;
  std::string path = dir.file("frame.png");
  // The paths are in single quotes so that the shell keeps any spaces in them.
  std::string cmd = std::string(bin) + " --headless --frames 3 --display 320x200 --save-dir '" +
                    dir.path().string() + "' --shot 2:'" + path + "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Png png = load_png(path);
  EXPECT_EQ(png.w, 320);
  EXPECT_EQ(png.h, 200);
}

}  // namespace
}  // namespace qv
