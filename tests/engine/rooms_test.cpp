// Rooms, room changes, game restart and deactivation.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/headless_world.h"

namespace qv::test {
namespace {

// Compares whole entries of the form "<id>:<event>", so counting "1:step" does not also count
// "11:step".
int count_of(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// Both rooms place an o_local but only rm_a places the o_keeper, so a keeper seen in rm_b must
// have been carried over. The differing positions tell the two o_local apart.
struct TwoRooms : ::testing::Test {
  void SetUp() override {
    local = h.add_type("o_local", kNone, 1);
    keeper = h.add_type("o_keeper", kNone, 1, {}, false, true);
    RoomDef a;
    a.name = "rm_a";
    a.instances = {{local, 10, 20, {{"speed_bonus", 3.0}}}, {keeper, 0, 0, {}}};
    RoomDef b;
    b.name = "rm_b";
    b.width = 1000;
    b.instances = {{local, 50, 60, {}}};
    h.add_room(a);
    h.add_room(b);
  }
  HeadlessWorld h;
  TypeId local = kNone, keeper = kNone;
};

TEST_F(TwoRooms, RoomInstancesRunCreateThenTheirCreationValuesThenRoomStart) {
  // Starts at -1 so that the 0 expected below proves the create hook ran and read the variable
  // before the room's 3.0 was applied.
  double bonus_at_create = -1;
  h.hooks(local).create = [&](Instance& i) {
    bonus_at_create = static_cast<HookBehaviour*>(i.behaviour())->vars["speed_bonus"];
  };
  World& w = h.start();
  Instance* l = w.first(local);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(bonus_at_create, 0);
  EXPECT_EQ(static_cast<HookBehaviour*>(l->behaviour())->vars["speed_bonus"], 3);
  std::string id = std::to_string(l->id.value);
  auto create = std::find(h.log.begin(), h.log.end(), id + ":create");
  auto game_start = std::find(h.log.begin(), h.log.end(), id + ":game_start");
  auto room_start = std::find(h.log.begin(), h.log.end(), id + ":room_start");
  EXPECT_TRUE(create < game_start && game_start < room_start);
}

TEST_F(TwoRooms, ARoomChangeWaitsForTheFrameEndAndKeepsOnlyPersistentInstances) {
  h.hooks(local).step = [&](Instance&) {
    // The hook belongs to the type, so the o_local of rm_b has it too; the room test keeps that
    // one from asking for another change.
    if (h.world().room() == 0) h.world().goto_next_room();
  };
  World& w = h.start();
  Instance* old_local = w.first(local);
  Instance* k = w.first(keeper);
  // Taken before the change, because this instance is gone afterwards and the log can then be
  // searched only by its id.
  std::string old_id = std::to_string(old_local->id.value);
  // The room placed the keeper at x 0, so 77 after the change shows that its state was kept and
  // not built anew.
  k->x = 77;
  h.run(1);
  EXPECT_EQ(w.room(), 1);
  EXPECT_EQ(w.room_def().name, "rm_b");
  EXPECT_DOUBLE_EQ(w.room_width(), 1000);
  EXPECT_EQ(count_of(h.log, old_id + ":end_step"), 1) << "the frame finished in the old room";
  EXPECT_EQ(count_of(h.log, old_id + ":room_end"), 1);
  EXPECT_EQ(count_of(h.log, old_id + ":clean_up"), 1);
  // Leaving a room runs clean_up on an instance without running destroy.
  EXPECT_EQ(count_of(h.log, old_id + ":destroy"), 0);
  ASSERT_EQ(w.count(local), 1);
  // 50 is the x that rm_b gives its o_local; the one from rm_a stood at 10.
  EXPECT_DOUBLE_EQ(w.first(local)->x, 50);
  ASSERT_EQ(w.first(keeper), k) << "persistent instance kept";
  EXPECT_DOUBLE_EQ(k->x, 77);
  // One room_start for rm_a when the game started and one for rm_b, since a kept instance hears of
  // each room it enters.
  EXPECT_EQ(count_of(h.log, std::to_string(k->id.value) + ":room_start"), 2);
}

TEST_F(TwoRooms, RestartingTheGameLeavesNoOldInstanceAndResetsGlobals) {
  int globals = 5;
  World& w = h.start();
  w.on_game_restart = [&] { globals = 0; };
  // The id is kept instead of the pointer, as the restart removes the instance and only a lookup
  // by id can show that.
  InstanceId old_keeper = w.first(keeper)->id;
  // Moving on first gives the later check for room 0 something to prove.
  w.goto_next_room();
  w.restart_game();
  EXPECT_EQ(globals, 0);
  EXPECT_EQ(w.room(), 0);
  EXPECT_EQ(w.find(old_keeper), nullptr) << "persistent ones go too";
  // This is a new keeper from rm_a's list, since the old id no longer finds anything.
  EXPECT_EQ(w.count(keeper), 1);
  EXPECT_EQ(w.count(local), 1);
  EXPECT_EQ(count_of(h.log, std::to_string(old_keeper.value) + ":game_end"), 1);
}

TEST_F(TwoRooms, DeactivatedInstancesGetNothingAndComeBackInOrderWithTheirTimers) {
  World& w = h.start();
  Instance* a = w.first(local);
  Instance* k = w.first(keeper);
  a->set_timer(2, 5);
  h.run(2);  // 3 frames left
  w.deactivate_all();
  // Emptied so that whatever stands in the log after the next run was sent to a deactivated
  // instance.
  h.log.clear();
  // Ten frames are more than the 3 left on the timer, so one that kept counting would have fired
  // by now.
  h.run(10);
  EXPECT_TRUE(h.log.empty());
  EXPECT_FALSE(w.exists(local));
  // Lookups by type and by id both miss a deactivated instance, yet the object lives on and the
  // pointer stays usable, as the next check relies on.
  EXPECT_EQ(w.find(a->id), nullptr);
  EXPECT_EQ(a->timer(2), 3) << "frozen";
  w.activate_all();
  EXPECT_EQ(w.all_instances(), (std::vector<Instance*>{a, k}));
  h.log.clear();
  // Exactly the 3 frames left: the timer stood at 5, lost 2 before the freeze and none during it,
  // so it fires once in this run.
  h.run(3);
  EXPECT_EQ(count_of(h.log, std::to_string(a->id.value) + ":timer2"), 1);
  EXPECT_EQ(h.log.front(), std::to_string(a->id.value) + ":begin_step");
}

TEST_F(TwoRooms, LeavingARoomWhileFrozenCleansUpLocalsAndWakesPersistentOnes) {
  World& w = h.start();
  Instance* k = w.first(keeper);
  // Read before deactivating, because first() would not find the instance afterwards.
  std::string local_id = std::to_string(w.first(local)->id.value);
  w.deactivate_all();
  // Called between frames, the change happens at once; the checks below need no run().
  w.goto_room(1);
  EXPECT_EQ(count_of(h.log, local_id + ":clean_up"), 1);
  EXPECT_EQ(w.first(keeper), k);
  EXPECT_TRUE(k->active);
}

// Only the hint a renderer gets before a room is drawn.
struct ExpectSpy : RecordingRenderer {
  void expect(std::span<const SpriteId> sprites) override {
    // A span only views the caller's list, so the numbers are copied to outlast the call.
    told.emplace_back(sprites.begin(), sprites.end());
  }
  std::vector<std::vector<SpriteId>> told;
};

TEST(RoomPictures, TheRendererHearsOfARoomsPicturesWhenItIsAskedForAndWhenItHasBegun) {
  HeadlessWorld h;
  const TypeId body = h.add_type("o_body", kNone, 1), plain = h.add_type("o_plain");
  RoomDef a;
  a.name = "rm_a";
  RoomDef b;
  b.name = "rm_b";
  b.background.sprite = 2;
  // Two o_body share picture 1, and o_plain has a picture only through its creation value, so the
  // list must merge duplicates and look into the values.
  b.instances = {{body, 0, 0, {}}, {plain, 0, 0, {{"sprite_index", 3.0}}}, {body, 9, 0, {}}};
  b.shows = {4};
  h.add_room(a);
  const RoomId rb = h.add_room(b);
  // What room start makes or changes is told once the room has begun.
  h.hooks(plain).room_start = [&h, body](Instance&) {
    h.world().create(body, 0, 0)->sprite_index = 4;
  };
  World& w = h.start();
  ExpectSpy spy;
  // Set after the start, so nothing told while entering rm_a is recorded.
  w.set_renderer(&spy);
  w.expect_room(rb);  // a room asked for ahead changes nothing else
  EXPECT_EQ(w.room(), 0);
  w.goto_room(rb);
  ASSERT_EQ(w.room(), rb);
  // One list each for expect_room, for goto_room being asked and for the room having begun. The
  // first two join 1 from o_body, 2 from the background, 3 from the creation value and 4 from
  // shows; the last has no background picture.
  const std::vector<std::vector<SpriteId>> want = {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 3, 4}};
  EXPECT_EQ(spy.told, want);
  // The spy is destroyed before the world, which must not be left pointing at it.
  w.set_renderer(&h.renderer);
}

// An order of two rooms, rm_first (0) and rm_second (1).
RoomOrder first_and_second() {
  RoomOrder order;
  for (const char* name : {"rm_first", "rm_second"}) {
    RoomDef r;
    r.name = name;
    order.add(r);
  }
  return order;
}

TEST(RoomOrder, NamesNumbersAndNext) {
  RoomOrder order = first_and_second();
  EXPECT_EQ(order.number_of("rm_second"), 1);
  EXPECT_EQ(order.number_of("rm_none"), kNone);
  EXPECT_EQ(order.next(0), 1);
  EXPECT_EQ(order.next(1), kNone);
  EXPECT_EQ(order.find(7), nullptr);
}

// An area fills a room by its number, under the slot's name; a number with no slot or a room
// named as another room stops the start.
TEST(RoomOrder, FillKeepsTheSlotsNameAndRefusesAMissingSlotOrAnotherName) {
  RoomOrder order = first_and_second();
  RoomDef filled;
  filled.width = 640;
  order.fill(1, filled);
  EXPECT_EQ(order.find(1)->name, "rm_second");
  EXPECT_EQ(order.find(1)->width, 640);
  EXPECT_EQ(order.size(), 2u);
  // Carries the name of slot 0 but is offered to slot 1, so the number is valid and only the name
  // can be refused.
  RoomDef named = filled;
  named.name = "rm_first";
  struct Case {
    const char* what;
    RoomId number;
    const RoomDef& room;
  };
  // With two slots, 2 is the first number past the end and -1 lies before the start.
  for (const Case& c : {Case{"no slot", 2, filled}, Case{"no slot", -1, filled},
                        Case{"another room's name", 1, named}}) {
    EXPECT_THROW(order.fill(c.number, c.room), std::logic_error) << c.what;
  }
  // A refused fill leaves the order as it was, with no slot added or renamed.
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(order.find(1)->name, "rm_second");
}

// The start-up check of the rooms names every instance that entering its room would log.
TEST(RoomProblems, EveryUnknownTypeAndCreationValueIsNamedByItsRoom) {
  HeadlessWorld h;
  const TypeId t = h.add_type("o_piece", kNone, 1);
  struct Case {
    const char* what;
    RoomInstance instance;
    const char* problem;  // "": none
  };
  // A value of the wrong kind is reported just like an unknown name: the text "2" is not converted
  // to a number.
  const Case cases[] = {
      {"a variable of the behaviour", {t, 0, 0, {{"speed_bonus", 2.0}}}, ""},
      {"a built-in picture field", {t, 0, 0, {{"image_xscale", -1.0}}}, ""},
      {"no such type", {99, 0, 0, {}}, "rm_x: unknown object type 99"},
      {"no such variable", {t, 0, 0, {{"spede", 2.0}}}, "rm_x: o_piece has no variable spede"},
      {"a text for a number",
       {t, 0, 0, {{"speed_bonus", std::string("2")}}},
       "rm_x: o_piece has no variable speed_bonus"},
  };
  for (const Case& c : cases) {
    // A fresh order for each case keeps one case's problems out of the next.
    RoomOrder rooms;
    RoomDef r;
    r.name = "rm_x";
    r.instances = {c.instance};
    rooms.add(r);
    const std::vector<std::string> got = room_problems(rooms, h.types);
    EXPECT_EQ(got, *c.problem ? std::vector<std::string>{c.problem} : std::vector<std::string>{})
        << c.what;
  }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST(RoomInstances, CreationValuesCanSetBuiltInPictureFields) {
  HeadlessWorld h;
  TypeId t = h.add_type("o_piece", kNone, 1);
  RoomDef room;
  room.name = "rm_pieces";
  // Picture 2 differs from the type's own 1, so the check below shows that the creation value
  // wins.
  room.instances = {{t, 0, 0, {{"sprite_index", 2.0}, {"image_xscale", -1.0}, {"depth", 5.0}}}};
  h.add_room(room);
  World& w = h.start();
  Instance* i = w.first(t);
  EXPECT_EQ(i->sprite_index, 2);
  EXPECT_EQ(i->image_xscale, -1);
  EXPECT_EQ(i->depth, 5);
}

}  // namespace
}  // namespace qv::test
