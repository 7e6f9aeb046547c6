// SDL events as the game's input: key codes, the mouse as touch 0, fingers in display px.
#include <gtest/gtest.h>

#include "engine/sdl/sdl_input.h"

namespace qv {
namespace {

// The event starts zeroed, so scancode, modifiers and window id are 0 and the key is told apart by
// its keysym.sym alone.
SDL_Event key_event(SDL_Keycode sym, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// Mouse positions are whole window pixels, while finger() below takes fractions of the window.
SDL_Event mouse_button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions from 0 to 1, so the handler needs the display size to
// turn them into px.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL's letter keycodes are lowercase ASCII while the game's are uppercase, so SDLK_a must give
// 'A'. F13 stands for the keys without a code: they give -1, which InputState ignores.
TEST(SdlInput, MapsSdlKeysToTheGamesCodes) {
  struct Case {
    SDL_Keycode sdl;
    int code;
  } cases[] = {{SDLK_LEFT, 37},   {SDLK_UP, 38},     {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},
               {SDLK_a, 'A'},     {SDLK_z, 'Z'},     {SDLK_q, 'Q'},       {SDLK_0, '0'},
               {SDLK_RETURN, 13}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}, {SDLK_F13, -1}};
  for (const Case& c : cases) EXPECT_EQ(SdlInput::key_code(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

// With SDL's emulation on, one finger would arrive twice, once as a finger and once as a mouse
// press on touch 0.
TEST(SdlInput, SetsTheHintsThatStopTouchAndMouseEmulation) {
  SdlInput::set_hints();
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST(SdlInput, KeysRepeatsAndLosingTheFocus) {
  SdlInput sdl;
  InputState in;
  sdl.handle(key_event(SDLK_z, true), in, 1280, 720);
  sdl.handle(key_event(SDLK_RIGHT, true), in, 1280, 720);
  in.sample();
  EXPECT_TRUE(in.pressed(key::kZ));
  EXPECT_TRUE(in.held(key::kRight));
  sdl.handle(key_event(SDLK_z, true, /*repeat=*/true), in, 1280, 720);
  in.sample();
  EXPECT_FALSE(in.pressed(key::kZ));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up is sent here: losing the focus alone must release both keys, or they would stay held
  // while another window gets their key-up events.
  sdl.handle(focus, in, 1280, 720);
  in.sample();
  EXPECT_TRUE(in.released(key::kZ));
  EXPECT_TRUE(in.released(key::kRight));
}

TEST(SdlInput, TheLeftMouseButtonIsTouchZeroInDisplayPx) {
  SdlInput sdl;
  InputState in;
  sdl.handle(mouse_button(true, 100, 200, SDL_BUTTON_RIGHT), in, 1280, 720);
  in.sample();
  EXPECT_TRUE(in.touches().empty());
  sdl.handle(mouse_button(true, 100, 200), in, 1280, 720);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 110;
  move.motion.y = 210;
  // The move comes before the first sample, so the touch is first seen at 110, 210 and not where
  // it was pressed.
  sdl.handle(move, in, 1280, 720);
  in.sample();
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].id, 0);
  EXPECT_EQ(in.touches()[0].x, 110);
  EXPECT_EQ(in.touches()[0].y, 210);
  sdl.handle(mouse_button(false, 110, 210), in, 1280, 720);
  in.sample();
  EXPECT_EQ(in.touches_released().size(), 1u);
  EXPECT_TRUE(in.touches().empty());
}

TEST(SdlInput, FingersGetTheirOwnTouchIdsInDisplayPx) {
  SdlInput sdl;
  InputState in;
  // Half of 1280 is x 640 and a quarter of 720 is y 180.
  sdl.handle(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f), in, 1280, 720);
  sdl.handle(finger(SDL_FINGERDOWN, 7002, 0.1f, 0.9f), in, 1280, 720);
  in.sample();
  ASSERT_EQ(in.touches().size(), 2u);
  // Finger ids start at 1 because touch 0 belongs to the mouse.
  EXPECT_EQ(in.touches()[0].id, 1);
  EXPECT_FLOAT_EQ(in.touches()[0].x, 640);
  EXPECT_FLOAT_EQ(in.touches()[0].y, 180);
  EXPECT_EQ(in.touches()[1].id, 2);
  sdl.handle(finger(SDL_FINGERUP, 7001, 0.5f, 0.25f), in, 1280, 720);
  sdl.handle(finger(SDL_FINGERDOWN, 7003, 0.2f, 0.2f), in, 1280, 720);  // takes the free id 1
  in.sample();
  ASSERT_EQ(in.touches().size(), 2u);
  // Touches stand in the order they landed, not by id: 7002 with id 2 moved to the front when 7001
  // lifted, and 7003 follows it with the reused id 1. Its x is 0.2 of 1280, 256.
  EXPECT_EQ(in.touches()[1].id, 1);
  EXPECT_FLOAT_EQ(in.touches()[1].x, 256);
  sdl.handle(finger(SDL_FINGERUP, 9999, 0, 0), in, 1280, 720);  // unknown finger: ignored
  in.sample();
  EXPECT_EQ(in.touches().size(), 2u);
}

}  // namespace
}  // namespace qv
