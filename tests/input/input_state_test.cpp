// Key and touch state as the game samples it once per frame: physical and virtual keys merged.
#include <gtest/gtest.h>

#include "engine/input.h"

namespace qv {
namespace {

struct Frame {
  bool held, pressed, released;
};

Frame state(const InputState& in, int code) {
  return {in.held(code), in.pressed(code), in.released(code)};
}

void expect(const InputState& in, int code, Frame want) {
  Frame got = state(in, code);
  EXPECT_EQ(got.held, want.held) << "held";
  EXPECT_EQ(got.pressed, want.pressed) << "pressed";
  EXPECT_EQ(got.released, want.released) << "released";
}

TEST(InputState, PressedOnlyInThePressFrameAndReleasedOnlyInTheReleaseFrame) {
  InputState in;
  in.key_event(key::kZ, true);
  in.sample();
  expect(in, key::kZ, {true, true, false});
  in.key_event(key::kZ, true);  // a repeat is no new press
  in.sample();
  expect(in, key::kZ, {true, false, false});
  in.key_event(key::kZ, false);
  in.sample();
  expect(in, key::kZ, {false, false, true});
  in.sample();
  expect(in, key::kZ, {false, false, false});
  expect(in, key::kX, {false, false, false});
}

TEST(InputState, ATapWithinOneFrameIsSeen) {
  InputState in;
  in.key_event(key::kC, true);
  in.key_event(key::kC, false);
  in.sample();
  expect(in, key::kC, {true, true, false});
  in.sample();
  expect(in, key::kC, {false, false, true});

  // A held key let go and pressed again within one frame is a new press.
  in.key_event(key::kC, true);
  in.sample();
  in.key_event(key::kC, false);
  in.key_event(key::kC, true);
  in.sample();
  expect(in, key::kC, {true, true, false});

  // A finger that lands on a virtual key and lifts within one frame taps it too.
  in.add_virtual_key(0, 0, 100, 100, key::kA);
  in.touch_down(1, 50, 50);
  in.touch_up(1);
  in.sample();
  expect(in, key::kA, {true, true, false});
  in.sample();
  expect(in, key::kA, {false, false, true});
}

TEST(InputState, TwoTouchesOnTwoVirtualKeysHoldBoth) {
  InputState in;
  in.add_virtual_key(0, 600, 120, 720, key::kLeft);
  in.add_virtual_key(914, 600, 1034, 720, key::kZ);
  in.touch_down(1, 60, 650);
  in.touch_down(2, 950, 700);
  in.sample();
  expect(in, key::kLeft, {true, true, false});
  expect(in, key::kZ, {true, true, false});
  EXPECT_EQ(in.touches().size(), 2u);
  in.touch_up(1);
  in.sample();
  expect(in, key::kLeft, {false, false, true});
  expect(in, key::kZ, {true, false, false});
  // Sliding off a key lets it go; the edge is half-open.
  in.touch_move(2, 1034, 700);
  in.sample();
  expect(in, key::kZ, {false, false, true});
}

TEST(InputState, ReleasingOneOfTwoSourcesOfAKeyGivesNoRelease) {
  struct Case {
    const char* name;
    bool second_is_finger;  // else the keyboard
  } cases[] = {{"keyboard and finger", false}, {"two fingers", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputState in;
    in.add_virtual_key(0, 0, 100, 100, key::kX);
    in.touch_down(1, 10, 10);
    c.second_is_finger ? in.touch_down(2, 90, 90) : in.key_event(key::kX, true);
    in.sample();
    expect(in, key::kX, {true, true, false});
    c.second_is_finger ? in.touch_up(2) : in.key_event(key::kX, false);
    in.sample();
    expect(in, key::kX, {true, false, false});
    in.touch_up(1);
    in.sample();
    expect(in, key::kX, {false, false, true});
  }
}

TEST(InputState, ASecondSourceOfAHeldKeyGivesNoNewPress) {
  InputState in;
  in.add_virtual_key(0, 0, 100, 100, key::kZ);
  in.touch_down(1, 10, 10);
  in.sample();
  expect(in, key::kZ, {true, true, false});
  in.key_event(key::kZ, true);
  in.sample();
  expect(in, key::kZ, {true, false, false});
  // Also when the keyboard taps it within one frame while the finger holds it.
  in.key_event(key::kZ, false);
  in.sample();
  in.key_event(key::kZ, true);
  in.key_event(key::kZ, false);
  in.sample();
  expect(in, key::kZ, {true, false, false});
}

TEST(InputState, DeletingAVirtualKeyTwiceIsHarmless) {
  InputState in;
  VirtualKeyId left = in.add_virtual_key(0, 0, 50, 50, key::kLeft);
  VirtualKeyId right = in.add_virtual_key(50, 0, 100, 50, key::kRight);
  EXPECT_NE(left, right);
  EXPECT_NE(left, 0);
  in.touch_down(1, 10, 10);
  in.touch_down(2, 60, 10);
  in.sample();
  in.delete_virtual_key(left);
  in.delete_virtual_key(left);
  in.delete_virtual_key(0);
  in.sample();
  EXPECT_EQ(in.virtual_key_count(), 1u);
  expect(in, key::kLeft, {false, false, true});
  expect(in, key::kRight, {true, false, false});
  // A new key never gets the handle of a deleted one, so a stale delete cannot remove it.
  VirtualKeyId again = in.add_virtual_key(0, 0, 50, 50, key::kLeft);
  EXPECT_NE(again, left);
  in.delete_virtual_key(left);
  EXPECT_EQ(in.virtual_key_count(), 2u);
}

TEST(InputState, TouchesArePressedAndReleasedOnceWithTheirLastPlace) {
  InputState in;
  in.touch_down(0, 10, 20);
  in.sample();
  ASSERT_EQ(in.touches_pressed().size(), 1u);
  EXPECT_EQ(in.touches_pressed()[0].x, 10);
  in.touch_move(0, 30, 40);
  in.sample();
  EXPECT_TRUE(in.touches_pressed().empty());
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].y, 40);
  in.touch_up(0);
  in.touch_up(0);  // a second lift of the same finger is ignored
  in.sample();
  ASSERT_EQ(in.touches_released().size(), 1u);
  EXPECT_EQ(in.touches_released()[0].x, 30);
  EXPECT_TRUE(in.touches().empty());
  in.sample();
  EXPECT_TRUE(in.touches_released().empty());
}

TEST(InputState, KeyCodesOutsideTheTableAreIgnored) {
  InputState in;
  in.key_event(-1, true);
  in.key_event(InputState::kKeyCount, true);
  in.add_virtual_key(0, 0, 10, 10, 5000);
  in.touch_down(0, 1, 1);
  in.sample();
  EXPECT_FALSE(in.held(-1));
  EXPECT_FALSE(in.held(InputState::kKeyCount));
  EXPECT_FALSE(in.pressed(5000));
}

}  // namespace
}  // namespace qv
