// Which instances take part in a frame phase: frozen, destroyed, created or moved meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/headless_world.h"

namespace qv::test {
namespace {

// A behaviour that reports every event by name, so one callback can script any phase.
using EventHook = std::function<void(Instance&, const std::string&)>;

class Probe final : public Behaviour {
 public:
  Probe(const EventHook* hook, std::vector<std::string>* log) : hook_(hook), log_(log) {}
  void on_create() override { event("create"); }
  void on_clean_up() override { event("clean_up"); }
  void on_begin_step() override { event("begin_step"); }
  void on_timer(int) override { event("timer"); }
  void on_step() override { event("step"); }
  void on_end_step() override { event("end_step"); }
  void on_collision(Instance&, TypeId) override { event("collision"); }
  void on_outside_room() override { event("outside"); }
  void on_animation_end() override { event("animation_end"); }
  void on_draw() override { event("draw"); }
  void on_draw_end() override { event("draw_end"); }
  void on_draw_screen() override { event("draw_screen"); }
  void on_press_anywhere(const Touch&) override { event("press_anywhere"); }
  void on_game_end() override { event("game_end"); }

 private:
  void event(const std::string& name) {
    log_->push_back(std::to_string(self().id.value) + ":" + name);
    if (*hook_) (*hook_)(self(), name);
  }
  const EventHook* hook_;
  std::vector<std::string>* log_;
};

// Probe types on top of the fixture's sprites: numbers from 100 up.
struct ProbeWorld {
  TypeId add(SpriteId sprite = kNone, std::vector<TypeId> collides_with = {}) {
    TypeId number = next++;
    ObjectType t;
    t.number = number;
    t.name = "o_probe" + std::to_string(number);
    t.sprite = sprite;
    t.collides_with = std::move(collides_with);
    EventHook* hook = &hooks[number - 100];
    t.make = [this, hook] { return std::make_unique<Probe>(hook, &log); };
    h.types.add(std::move(t));
    return number;
  }
  EventHook& hook(TypeId t) { return hooks[t - 100]; }
  int count(InstanceId id, const std::string& event) const {
    return static_cast<int>(
        std::count(log.begin(), log.end(), std::to_string(id.value) + ":" + event));
  }
  int count(const Instance* i, const std::string& event) const { return count(i->id, event); }

  HeadlessWorld h;
  std::vector<std::string> log;
  EventHook hooks[16];
  TypeId next = 100;
};

// The first instance, in a phase's event, freezes or destroys the second, which then gets no
// further part in that phase; for the animation phase that includes its frame advance.
struct EarlierInPhase {
  const char* event;
  bool freeze;  // else destroy
};

class TakesNoFurtherPart : public ::testing::TestWithParam<EarlierInPhase> {};

TEST_P(TakesNoFurtherPart, InAPhaseAfterBeingFrozenOrDestroyedInIt) {
  const EarlierInPhase c = GetParam();
  ProbeWorld p;
  TypeId wall = p.add(2);
  TypeId t = p.add(3, {wall});  // s_anim: four frames, so the animation ends every 4 frames
  Instance* second = nullptr;
  p.hook(t) = [&](Instance& self, const std::string& event) {
    if (event == "create") self.set_timer(0, 1);
    if (event != c.event || second == nullptr || &self == second) return;
    if (c.freeze) {
      p.h.world().deactivate_all();
    } else {
      p.h.world().destroy(*second);
    }
  };
  World& w = p.h.start();
  w.create(wall, 0, 0);
  // On the wall for the collision rows; elsewhere outside the room, so that both leave it.
  const double x = std::string(c.event) == "collision" ? 2 : -20;
  Instance* first = w.create(t, x, 2);
  second = w.create(t, x, 2);
  first->image_index = second->image_index = 3;  // both animations end in frame 1
  w.input().touch_down(1, 5, 5);
  const InstanceId second_id = second->id;  // a destroyed one is gone after the frame
  p.log.clear();
  p.h.run(1);
  EXPECT_EQ(p.count(first, c.event), 1) << "the first takes part";
  EXPECT_EQ(p.count(second_id, c.event), 0) << c.event << (c.freeze ? " frozen" : " destroyed");
  if (std::string(c.event) == "animation_end" && c.freeze) {
    EXPECT_DOUBLE_EQ(second->image_index, 3) << "a frozen instance's animation stands still";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPhase, TakesNoFurtherPart,
    ::testing::Values(EarlierInPhase{"begin_step", true}, EarlierInPhase{"begin_step", false},
                      EarlierInPhase{"timer", true}, EarlierInPhase{"timer", false},
                      EarlierInPhase{"press_anywhere", true},
                      EarlierInPhase{"press_anywhere", false}, EarlierInPhase{"step", true},
                      EarlierInPhase{"step", false}, EarlierInPhase{"outside", true},
                      EarlierInPhase{"outside", false}, EarlierInPhase{"collision", true},
                      EarlierInPhase{"collision", false}, EarlierInPhase{"end_step", true},
                      EarlierInPhase{"end_step", false}, EarlierInPhase{"animation_end", true},
                      EarlierInPhase{"animation_end", false}, EarlierInPhase{"draw", true},
                      EarlierInPhase{"draw", false}),
    [](const auto& info) {
      return std::string(info.param.event) + (info.param.freeze ? "_frozen" : "_destroyed");
    });

TEST(PhaseRules, AnInstanceFrozenAndWokenInOnePhaseSitsOutTheRestOfIt) {
  ProbeWorld p;
  TypeId t = p.add();
  Instance* second = nullptr;
  p.hook(t) = [&](Instance& self, const std::string& event) {
    if (event == "step" && &self != second) {
      p.h.world().deactivate_all();
      p.h.world().activate_all();
    }
  };
  World& w = p.h.start();
  Instance* first = w.create(t, 0, 0);
  second = w.create(t, 0, 0);
  p.log.clear();
  p.h.run(1);
  EXPECT_EQ(p.count(first, "step"), 1);
  EXPECT_EQ(p.count(second, "step"), 0);
  EXPECT_EQ(p.count(second, "end_step"), 1) << "back in the next phase";
}

TEST(PhaseRules, AnInstanceCreatedInTheDrawPhaseTakesPartFromDrawEndOn) {
  ProbeWorld p;
  TypeId child = p.add();
  TypeId maker = p.add();
  Instance* made = nullptr;
  p.hook(maker) = [&](Instance&, const std::string& event) {
    if (event == "draw" && !made) made = p.h.world().create(child, 0, 0);
  };
  World& w = p.h.start();
  w.create(maker, 0, 0);
  p.h.run(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(p.count(made, "draw"), 0);
  EXPECT_EQ(p.count(made, "draw_end"), 1);
  EXPECT_EQ(p.count(made, "draw_screen"), 1);
  const std::string& last = p.log.back();
  EXPECT_EQ(last, std::to_string(made->id.value) + ":draw_screen") << "in creation order";
}

// A collision handler of one pair moves a third instance; the third collides where it now is.
TEST(PhaseRules, AnInstanceMovedByAThirdPartysHandlerCollidesWhereItNowIs) {
  for (bool onto : {true, false}) {
    ProbeWorld p;
    TypeId target = p.add(2);
    TypeId mover = p.add(1, {target});
    TypeId moved = p.add(1, {target});
    Instance* third = nullptr;
    const double away = 400, on_wall = 210;
    p.hook(mover) = [&](Instance&, const std::string& event) {
      if (event == "collision") third->x = onto ? on_wall : away;
    };
    World& w = p.h.start();
    w.create(target, 0, 100);  // walls at x [0, 64) and [200, 264), y [100, 116)
    w.create(target, 200, 100);
    w.create(mover, 20, 120);  // feet at y 120: the mask [96, 120) overlaps the first wall
    third = w.create(moved, onto ? away : on_wall, 120);
    p.log.clear();
    p.h.run(1);
    EXPECT_EQ(p.count(third, "collision"), onto ? 1 : 0)
        << (onto ? "moved onto the wall" : "moved off the wall");
  }
}

// A timer due in frame 5 while its instance is frozen and woken around the timer phase fires
// in the first timer phase it is awake for.
struct FreezeCase {
  const char* freeze_event;
  long long freeze_frame;
  const char* wake_event;
  long long wake_frame;
  long long fires;
};

class FrozenTimer : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(FrozenTimer, FiresAtItsNextChance) {
  const FreezeCase c = GetParam();
  ProbeWorld p;
  TypeId waker = p.add();
  TypeId freezer = p.add();
  TypeId timed = p.add();
  long long fired = -1;
  p.hook(timed) = [&](Instance& self, const std::string& event) {
    if (event == "create") self.set_timer(0, 5);
    if (event == "timer") fired = p.h.world().frame();
  };
  p.hook(freezer) = [&](Instance& self, const std::string& event) {
    World& w = p.h.world();
    if (event == "create") self.set_timer(0, 5);  // so it can freeze in the timer phase of 5
    if (event != c.freeze_event || w.frame() != c.freeze_frame) return;
    w.deactivate_all();
    if (std::string(c.wake_event) == c.freeze_event && c.wake_frame == c.freeze_frame) {
      w.activate_all();
    } else {
      w.create(waker, 0, 0);  // the pause's menu, which wakes the game again
    }
  };
  p.hook(waker) = [&](Instance& self, const std::string& event) {
    World& w = p.h.world();
    if (event != c.wake_event || w.frame() != c.wake_frame) return;
    w.activate_all();
    w.destroy(self);
  };
  World& w = p.h.start();
  w.create(freezer, 0, 0);
  w.create(timed, 0, 0);
  p.h.run(10);
  EXPECT_EQ(fired, c.fires) << "frozen in " << c.freeze_event << " of " << c.freeze_frame
                            << ", woken in " << c.wake_event << " of " << c.wake_frame;
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheTimerPhase, FrozenTimer,
    ::testing::Values(
        // frozen in          woken in              fires
        FreezeCase{"begin_step", 5, "begin_step", 5, 5},  // woken before its timer phase
        FreezeCase{"step", 4, "begin_step", 5, 5},        // frozen for no timer phase at all
        FreezeCase{"end_step", 3, "begin_step", 5, 6},    // missed the timer phase of 4
        FreezeCase{"begin_step", 5, "step", 5, 6},        // missed the timer phase of 5
        FreezeCase{"step", 4, "step", 5, 6},              //
        FreezeCase{"timer", 5, "begin_step", 6, 6},       // frozen in its own, before it fired
        FreezeCase{"begin_step", 5, "begin_step", 6, 6},  // woken before the next one
        FreezeCase{"end_step", 4, "begin_step", 7, 7}),   // frozen for timer phases 5 and 6
    [](const auto& info) {
      const FreezeCase& c = info.param;
      return case_name(std::string("frozen in ") + c.freeze_event + " of " +
                       std::to_string(c.freeze_frame) + " woken in " + c.wake_event + " of " +
                       std::to_string(c.wake_frame));
    });

// Clean-up handlers that create instances while the game ends.
TEST(EndGame, InstancesCreatedByCleanUpHandlersAreCleanedUpToo) {
  ProbeWorld p;
  TypeId leftover = p.add();
  TypeId parent = p.add();
  std::vector<Instance*> made;
  p.hook(parent) = [&](Instance&, const std::string& event) {
    if (event == "clean_up" || event == "game_end")
      made.push_back(p.h.world().create(leftover, 0, 0));
  };
  World& w = p.h.start();
  for (int i = 0; i < 50; ++i) w.create(parent, 0, 0);  // enough to make the list grow
  w.end_game();
  ASSERT_EQ(made.size(), 100u);
  EXPECT_TRUE(w.all_instances().empty());
  EXPECT_EQ(std::count_if(p.log.begin(), p.log.end(),
                          [](const std::string& e) { return e.ends_with(":clean_up"); }),
            150);
}

TEST(EndGame, ACleanUpThatAlwaysCreatesAnotherStillEnds) {
  ProbeWorld p;
  TypeId chain = p.add();
  p.hook(chain) = [&](Instance&, const std::string& event) {
    if (event == "clean_up") p.h.world().create(chain, 0, 0);
  };
  World& w = p.h.start();
  w.create(chain, 0, 0);
  w.end_game();
  EXPECT_TRUE(w.all_instances().empty());
}

TEST(Geometry, MoveContactWithAnUnboundedDistanceStopsAtTheRoomsDiagonal) {
  HeadlessWorld h;
  TypeId body = h.add_type("o_body", kNone, 1);
  World& w = h.start();  // 640 x 480: the diagonal is 800 px
  for (double distance : {std::numeric_limits<double>::infinity(), 1e300, 5000.0}) {
    Instance* b = w.create(body, 100, 100);
    EXPECT_DOUBLE_EQ(w.move_contact_solid(*b, 0, distance), 800) << distance;
    EXPECT_DOUBLE_EQ(b->x, 900);
  }
  Instance* b = w.create(body, 100, 100);
  EXPECT_DOUBLE_EQ(w.move_contact_solid(*b, 0, std::nan("")), 0) << "no distance, no move";
}

}  // namespace
}  // namespace qv::test
