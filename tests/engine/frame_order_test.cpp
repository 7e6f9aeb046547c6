// Creation, destruction and timers against the frame order.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/headless_world.h"

namespace qv::test {
namespace {

// Checks when instances and timers take effect within a frame, by running small worlds and
// searching the log they keep of events, written as the instance's id, a colon and the event name.
// Hooks create, destroy or arm timers in one phase; the assertions then look at which later phases
// ran and in which frame. Two rules run through the tests: an instance joins from the phase after
// its creation, and a timer armed with n fires n frames later. The log is cleared just before the
// frame under test where events from creation would get in the way.
bool logged(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST(FrameOrder, InstanceCreatedInTimerPhaseStepsSameFrameButNotOneFromStep) {
  HeadlessWorld h;
  TypeId child = h.add_type("o_child");
  TypeId maker = h.add_type("o_maker");
  Instance* from_timer = nullptr;
  Instance* from_step = nullptr;
  h.hooks(maker).create = [](Instance& i) { i.set_timer(0, 1); };
  h.hooks(maker).timer = [&](Instance&, int) { from_timer = h.world().create(child, 0, 0); };
  h.hooks(maker).step = [&](Instance&) {
    // Waits for from_timer, which the timer phase of the same frame has already set, and the first
    // test keeps it to one child.
    if (!from_step && from_timer) from_step = h.world().create(child, 0, 0);
  };
  World& w = h.start();
  w.create(maker, 0, 0);
  h.log.clear();
  h.run(1);
  ASSERT_TRUE(from_timer && from_step);
  std::string t = std::to_string(from_timer->id.value), s = std::to_string(from_step->id.value);
  EXPECT_TRUE(logged(h.log, t + ":step"));
  EXPECT_FALSE(logged(h.log, s + ":step"));
  EXPECT_TRUE(logged(h.log, s + ":end_step")) << "takes part from the next phase on";
}

TEST(FrameOrder, InstanceCreatedByATouchGetsNoTouchOfTheSamePhase) {
  HeadlessWorld h;
  TypeId child = h.add_type("o_child");
  TypeId maker = h.add_type("o_maker");
  Instance* made = nullptr;
  h.hooks(maker).press_anywhere = [&](Instance&, const Touch&) {
    if (!made) made = h.world().create(child, 0, 0);
  };
  World& w = h.start();
  w.create(maker, 0, 0);
  w.input().touch_down(1, 10, 10);
  // The second press is needed to tell the rule apart: a newcomer let in between two touches of
  // one phase would log press_anywhere2.
  w.input().touch_down(2, 20, 20);
  h.log.clear();
  h.run(1);
  ASSERT_TRUE(made);
  std::string id = std::to_string(made->id.value);
  EXPECT_FALSE(logged(h.log, id + ":press_anywhere2")) << "takes part from the next phase on";
  EXPECT_TRUE(logged(h.log, id + ":step"));
}

TEST(FrameOrder, DestroyedInstanceFinishesItsEventAndVanishes) {
  HeadlessWorld h;
  TypeId t = h.add_type("o_victim");
  bool finished = false;
  int seen_after = -1;
  h.hooks(t).step = [&](Instance& i) {
    h.world().destroy(i);
    h.world().destroy(i);  // a second destroy is harmless
    seen_after = h.world().count(t);
    finished = true;
  };
  World& w = h.start();
  Instance* a = w.create(t, 0, 0);
  // Copied now, since the instance is swept by the end of the run and a must not be read after it.
  InstanceId id = a->id;
  h.log.clear();
  h.run(2);
  EXPECT_TRUE(finished);
  EXPECT_EQ(seen_after, 0) << "gone from queries inside its own event";
  EXPECT_EQ(std::count(h.log.begin(), h.log.end(), std::to_string(id.value) + ":destroy"), 1);
  EXPECT_FALSE(logged(h.log, std::to_string(id.value) + ":end_step"));
  EXPECT_EQ(w.find(id), nullptr);
  Instance* b = w.create(t, 0, 0);
  EXPECT_GT(b->id.value, id.value) << "ids are never reused";
}

TEST(FrameOrder, UnknownTypesCreateNothing) {
  HeadlessWorld h;
  World& w = h.start();
  EXPECT_EQ(w.create(kNone, 0, 0), nullptr);
  EXPECT_EQ(w.create(999, 0, 0), nullptr);
  EXPECT_TRUE(w.all_instances().empty());
}

// A timer armed with n in frame f fires in frame f + n, whatever phase armed it.
struct TimerCase {
  const char* phase;
  int n;
};

class TimerArming : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerArming, FiresNFramesLater) {
  const TimerCase c = GetParam();
  HeadlessWorld h;
  TypeId solid = h.add_type("o_wall", kNone, 2, {}, true);
  TypeId t = h.add_type("o_timed", kNone, 1, {solid});
  std::int64_t armed_at = -1, fired_at = -1;
  std::string phase = c.phase;
  auto arm = [&](Instance& i) {
    // Arms once, in frame 3 only; hooks that run every frame would otherwise push the timer back
    // again and again.
    if (armed_at < 0 && h.world().frame() == 3) {
      armed_at = h.world().frame();
      i.set_timer(5, c.n);
    }
  };
  Hooks& k = h.hooks(t);
  if (phase == "begin_step") k.begin_step = arm;
  if (phase == "step") k.step = arm;
  if (phase == "end_step") k.end_step = arm;
  if (phase == "collision") k.collision = [&](Instance& i, Instance&, TypeId) { arm(i); };
  if (phase == "timer") {
    // Timer 0 is set at creation, before the first frame, so it comes due in frame 3, just when
    // arm accepts. Timer 5 is then armed in the middle of the timer phase, and with n = 1 it must
    // wait for frame 4 instead of firing later in the same pass.
    k.create = [](Instance& i) { i.set_timer(0, 3); };
    k.timer = [&](Instance& i, int n) {
      if (n == 0) arm(i);
      if (n == 5) fired_at = h.world().frame();
    };
  } else {
    k.timer = [&](Instance&, int n) {
      if (n == 5) fired_at = h.world().frame();
    };
  }
  World& w = h.start();
  w.create(solid, 0, 40);
  // The body covers y [2, 50) and the wall starts at 40. Neither moves, so the collision event is
  // there in frame 3 as well.
  w.create(t, 20, 50);  // overlaps the wall every frame
  // Two frames more than needed, so that a timer firing late shows its wrong frame number instead
  // of -1.
  h.run(3 + c.n + 2);
  EXPECT_EQ(armed_at, 3);
  EXPECT_EQ(fired_at, 3 + c.n) << "armed in " << c.phase << " with " << c.n;
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, TimerArming,
                         ::testing::Values(TimerCase{"begin_step", 1}, TimerCase{"begin_step", 4},
                                           TimerCase{"timer", 1}, TimerCase{"timer", 2},
                                           TimerCase{"step", 1}, TimerCase{"step", 7},
                                           TimerCase{"collision", 1}, TimerCase{"collision", 3},
                                           TimerCase{"end_step", 1}, TimerCase{"end_step", 2}),
                         [](const auto& info) {
                           // Yields names such as step_7: test names must be unique and may hold
                           // only letters, digits and underscores.
                           return std::string(info.param.phase) + "_" +
                                  std::to_string(info.param.n);
                         });

TEST(Timers, ReadingGivesFramesLeftAndRearmingInTheHandlerHolds) {
  HeadlessWorld h;
  TypeId t = h.add_type("o_repeat");
  std::vector<std::int64_t> fired;
  h.hooks(t).timer = [&](Instance& i, int k) {
    EXPECT_EQ(i.timer(k), -1) << "idle before its handler runs";
    fired.push_back(h.world().frame());
    // The timer is already idle here, so arming it again is not undone when the handler returns.
    // It fires in 2, 4 and 6; the third time size is 3 and it stays idle.
    if (fired.size() < 3) i.set_timer(k, 2);
  };
  World& w = h.start();
  Instance* i = w.create(t, 0, 0);
  i->set_timer(11, 2);
  EXPECT_EQ(i->timer(11), 2);
  EXPECT_EQ(i->timer(3), -1);
  h.run(1);
  // Two were left before the first frame, and one frame has passed.
  EXPECT_EQ(i->timer(11), 1);
  // Runs on to frame 11, far enough for an unwanted fourth firing in frame 8 to show.
  h.run(10);
  EXPECT_EQ(fired, (std::vector<std::int64_t>{2, 4, 6}));
  i->set_timer(0, 0);
  EXPECT_EQ(i->timer(0), -1) << "0 leaves a timer idle";
}

TEST(Animation, EndFiresWhenTheFrameIndexWraps) {
  HeadlessWorld h;
  TypeId t = h.add_type("o_anim", kNone, 3);
  std::vector<std::int64_t> ends;
  h.hooks(t).animation_end = [&](Instance&) { ends.push_back(h.world().frame()); };
  World& w = h.start();
  Instance* i = w.create(t, 0, 0);
  i->image_speed = 0.5;  // 4 frames at half speed: one loop every 8 game frames
  h.run(17);
  // The index grows by 0.5 a frame and reaches 4, the frame count, in frame 8, where it wraps to
  // 0; the same happens in 16. Frame 17 then leaves it at 0.5.
  EXPECT_EQ(ends, (std::vector<std::int64_t>{8, 16}));
  EXPECT_DOUBLE_EQ(i->image_index, 0.5);
}

}  // namespace
}  // namespace qv::test
