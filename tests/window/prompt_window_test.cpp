// Blocking prompts in a real SDL window (the dummy video driver: no display needed): typed
// keys and text reach the overlay, the last frame is drawn again under it, closing cancels.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "art/painted_artwork.h"
#include "engine/input.h"
#include "engine/prompt/overlay_prompts.h"
#include "engine/sdl/sdl_modal_host.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/tee_renderer.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

constexpr int kW = 480, kH = 270;
constexpr Colour kGreen = 0x00C000;  // 0xBBGGRR

struct PromptWindow : ::testing::Test {
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("prompt", 0, 0, kW, kH, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    renderer = std::make_unique<SdlRenderer>(sdl, sprites, art);
    picture = std::make_unique<TeeRenderer>(*renderer);
    host = std::make_unique<SdlModalHost>(*renderer, *picture);
    // The game's last frame: green all over.
    View view;
    view.w = kW;
    view.h = kH;
    picture->begin_frame(view, kW, kH, kBlack);
    picture->rectangle(0, 0, kW, kH, kGreen);
    picture->end_frame();
  }
  void TearDown() override {
    host.reset();
    picture.reset();
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  static void push_text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  static void push_key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }
  // The colour at a pixel of a PNG, 0xRRGGBB.
  static Uint32 pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
  }

  SpriteTable sprites;
  PaintedArtwork art{QV_DATA_DIR};
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<TeeRenderer> picture;
  std::unique_ptr<SdlModalHost> host;
};

TEST_F(PromptWindow, TypingShowsTheOverlayOverTheLastFrameAndEnterConfirms) {
  test::TempDir dir;
  PromptOverlay overlay;
  overlay.open(PromptOverlay::Kind::Text, "Please enter your nick-name:", "Nameless");
  for (int i = 0; i < 8; ++i) push_key(SDLK_BACKSPACE);
  push_text("Zo");
  push_text("\xC3\xAB");  // ë
  push_text("x");
  push_key(SDLK_BACKSPACE);
  push_key(SDLK_a);  // a key press is no typing; the text comes as text input
  std::string shot = dir.file("prompt.png");
  renderer->capture_next_frame(shot);
  ASSERT_TRUE(host->pump_modal(overlay));
  EXPECT_TRUE(SDL_IsTextInputActive());
  EXPECT_TRUE(overlay.is_open());
  EXPECT_EQ(overlay.text(), "Zoë");
  ASSERT_TRUE(renderer->last_capture_ok());

  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  ASSERT_NE(argb, nullptr);
  ASSERT_EQ(argb->w, kW);
  // The corner is the last frame dimmed; the centre is the prompt's box.
  Uint32 corner = pixel(argb, 2, 2);
  EXPECT_EQ(corner >> 16, 0u);
  EXPECT_GT((corner >> 8) & 0xFF, 0x30u);
  EXPECT_LT((corner >> 8) & 0xFF, 0xC0u);
  Uint32 box = pixel(argb, 30, kH / 2);
  EXPECT_LT((box >> 8) & 0xFF, 0x30u) << std::hex << box;
  EXPECT_GT(box & 0xFF, (box >> 8) & 0xFF) << std::hex << box;  // bluish dark red box
  SDL_FreeSurface(argb);

  push_key(SDLK_RETURN);
  ASSERT_TRUE(host->pump_modal(overlay));
  EXPECT_FALSE(overlay.is_open());
  EXPECT_TRUE(overlay.confirmed());
  EXPECT_EQ(overlay.text(), "Zoë");
}

TEST_F(PromptWindow, BlockingPromptsWaitForThePlayerAndClosingTheWindowCancels) {
  std::vector<Uint32> passed;
  host->pass_on = [&](const SDL_Event& e) { passed.push_back(e.type); };
  OverlayPrompts prompts(*host);
  for (int i = 0; i < 4; ++i) push_key(SDLK_BACKSPACE);
  push_text("90x00");  // a number prompt takes no letters
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.sym = SDLK_z;
  SDL_PushEvent(&up);  // a release reaches the game, so that no key stays held
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&click);  // a press does not
  push_key(SDLK_KP_ENTER);
  EXPECT_EQ(prompts.get_number("Port: ", 8636), 9000);
  EXPECT_EQ(std::count(passed.begin(), passed.end(), SDL_KEYUP), 1);
  EXPECT_EQ(std::count(passed.begin(), passed.end(), SDL_MOUSEBUTTONDOWN), 0);

  push_text("abc");
  push_key(SDLK_ESCAPE);
  EXPECT_EQ(prompts.get_text("Nick: ", "Nameless"), "Nameless");
  push_key(SDLK_RETURN);
  prompts.show_message("Full arena");
  EXPECT_FALSE(host->closed());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(prompts.get_text("Nick: ", "Nameless"), "Nameless");
  EXPECT_TRUE(host->closed());
  EXPECT_EQ(prompts.get_number("Port: ", 8636), 8636);  // returns at once once closing
}

TEST_F(PromptWindow, AnAsyncPromptIsDrawnOverEveryFrameAndTakesTheKeys) {
  test::TempDir dir;
  OverlayPrompts prompts(*host);
  // As the window sets it up: the open prompt drawn over each frame, outside the kept frame.
  picture->over_frame = [&](Renderer& out, int w, int h) {
    if (PromptOverlay* open = prompts.active()) open->draw(out, w, h);
  };
  int request = prompts.get_text_async("Password: ", "");
  ASSERT_NE(prompts.active(), nullptr);
  std::string shot = dir.file("async.png");
  renderer->capture_next_frame(shot);
  View view;
  view.w = kW;
  view.h = kH;
  picture->begin_frame(view, kW, kH, kBlack);
  picture->rectangle(0, 0, kW, kH, kGreen);
  picture->end_frame();
  ASSERT_TRUE(renderer->last_capture_ok());
  EXPECT_EQ(picture->last().size(), 1u);  // the kept frame is the game's rectangle alone

  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  ASSERT_NE(argb, nullptr);
  Uint32 box = pixel(argb, 30, kH / 2);
  EXPECT_LT((box >> 8) & 0xFF, 0x30u) << std::hex << box;
  SDL_FreeSurface(argb);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "pw", sizeof text.text.text);
  EXPECT_TRUE(SdlModalHost::give_to_overlay(text, *prompts.active()));
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.sym = SDLK_RETURN;
  EXPECT_TRUE(SdlModalHost::give_to_overlay(enter, *prompts.active()));
  auto e = prompts.next_result();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->request, request);
  EXPECT_EQ(e->result, "pw");
  EXPECT_EQ(prompts.active(), nullptr);
}

}  // namespace
// The window's releases tap the overlay's buttons: a mouse click and a finger (in the display's
// fractions) confirm on OK; the mouse event SDL makes from a finger does not count twice.
TEST(PromptTaps, MouseAndFingerReleasesPressTheButtons) {
  struct Case {
    Uint32 type;
    bool from_touch;  // a mouse event made from a finger
    bool answered;
  };
  const Case cases[] = {
      {SDL_MOUSEBUTTONUP, false, true},
      {SDL_FINGERUP, false, true},
      {SDL_MOUSEBUTTONUP, true, false},
      {SDL_MOUSEBUTTONDOWN, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RecordingRenderer r;
    PromptOverlay o;
    o.open(PromptOverlay::Kind::Message, "Wrong password");
    o.draw(r, 1280, 720);
    double x = 0, y = 0;
    for (const DrawCall& call : r.calls()) {
      if (call.kind == DrawCall::Text && call.text == "Enter: OK") x = call.x + 4, y = call.y + 4;
    }
    ASSERT_GT(x, 0);
    SDL_Event e{};
    e.type = c.type;
    if (c.type == SDL_FINGERUP) {
      e.tfinger.x = static_cast<float>(x / 1280);
      e.tfinger.y = static_cast<float>(y / 720);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = c.from_touch ? SDL_TOUCH_MOUSEID : 0;
      e.button.x = static_cast<int>(x);
      e.button.y = static_cast<int>(y);
    }
    SdlModalHost::tap_overlay(e, o, 1280, 720);
    EXPECT_EQ(!o.is_open(), c.answered);
  }
}

}  // namespace qv
