// The player's step script: what the keys do on foot and in flight, the fly window, the
// hand-overs of one frame, blasts, the frozen fighter and the item use.
#include <gtest/gtest.h>

#include <set>

#include "core/effects/effect_types.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/hooks.h"
#include "core/fighter/main_object.h"
#include "core/fighter/projectile.h"
#include "core/save_file.h"
#include "engine/input.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"
#include "tests/support/case_names.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

using namespace key;

// The y of a fighter standing on the arena's floor.
constexpr double kFloor = 540;

// A player main object of fighter 1 in the empty arena, and its keys.
struct PlayerArena {
  void start(double x = 500, double y = kFloor) {
    f.start_arena();
    // Enough for several blasts at 5 each, yet below the maximum, so that both spending and
    // charging show.
    f.g().p1ki = 50;
    p = f.w().create(obj::o_p1_arvel, x, y);
  }
  // Looked up at each call, as is self(), so that a test still reaches the fighter after a
  // hand-over; `p` is set once, at the start.
  MainObject* main() { return f.state<MainObject>(obj::o_parent_p1); }
  Instance* self() { return f.w().first(obj::o_parent_p1); }
  void keys(std::initializer_list<int> codes, bool down) {
    for (int c : codes) f.w().input().key_event(c, down);
  }
  // Presses and holds `codes` for one frame, then lets them go before the next.
  void tap(std::initializer_list<int> codes) {
    // The frame runs between press and release, so the release is seen in the frame after the tap.
    keys(codes, true);
    f.run(1);
    keys(codes, false);
  }
  int count(TypeId t) { return f.w().count(t); }
  HeadlessGame f;
  Instance* p = nullptr;
};

// A cast state that only stands, so that the cast start has somewhere to go.
struct ConditionCase {
  const char* name;
  bool flying;
  std::set<int> held;
  // What one frame with the held keys must do; a false is checked as strictly as a true.
  bool walks, blocks, charges;
};

// GoogleTest finds this function by its name and uses it to print a case in its messages.
void PrintTo(const ConditionCase& c, std::ostream* os) {
  *os << c.name;
}

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, WalkBlockAndChargeFollowTheTableOfHeldKeys) {
  const ConditionCase& c = GetParam();
  PlayerArena a;
  // In flight the fighter hovers well above the floor, on foot it stands on it.
  a.start(500, c.flying ? 300 : kFloor);
  // Set by hand, without the double tap, so the frame below starts in flight.
  a.main()->fly = c.flying ? 1 : 0;
  for (int k : c.held) a.f.w().input().key_event(k, true);
  // Read before the frame, since the test compares what that one frame changes.
  const double x = a.p->x, ki = a.f.g().p1ki;
  a.f.run(1);
  MainObject* m = a.main();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(a.p->x != x, c.walks) << c.name;
  EXPECT_EQ(m->block == 1, c.blocks) << c.name;
  // A charging frame gives exactly 1 energy; another gain would count as not charging.
  EXPECT_EQ(a.f.g().p1ki == ki + 1, c.charges) << c.name;
  if (c.blocks) {
    EXPECT_EQ(a.p->sprite_index, 12) << c.name;
  }
  if (c.charges) {
    EXPECT_EQ(a.p->sprite_index, 9) << c.name;
  }
}

// Down tells the two halves apart: on foot it leaves charging and blocking alone, in flight it
// stops both. An arrow to the side wins over X and A in either, and X with A cancel each other.
// The jump does not count as walking, because just x is compared.
INSTANTIATE_TEST_SUITE_P(
    OnFootAndInFlight, Conditions,
    ::testing::Values(
        // name, flying, held, walks, blocks, charges
        ConditionCase{"foot: X charges", false, {kX}, false, false, true},
        ConditionCase{"foot: X with down still charges", false, {kX, kDown}, false, false, true},
        ConditionCase{"foot: X with left walks only", false, {kX, kLeft}, true, false, false},
        ConditionCase{"foot: X with up jumps only", false, {kX, kUp}, false, false, false},
        ConditionCase{"foot: X with A does neither", false, {kX, kA}, false, false, false},
        ConditionCase{"foot: A blocks", false, {kA}, false, true, false},
        ConditionCase{"foot: A with down still blocks", false, {kA, kDown}, false, true, false},
        ConditionCase{"foot: A with right walks only", false, {kA, kRight}, true, false, false},
        ConditionCase{"foot: A with up does not block", false, {kA, kUp}, false, false, false},
        ConditionCase{"foot: left walks", false, {kLeft}, true, false, false},
        ConditionCase{"flight: X charges", true, {kX}, false, false, true},
        ConditionCase{"flight: X with down does not", true, {kX, kDown}, false, false, false},
        ConditionCase{"flight: X with right flies only", true, {kX, kRight}, true, false, false},
        ConditionCase{"flight: A blocks", true, {kA}, false, true, false},
        ConditionCase{"flight: A with down does not", true, {kA, kDown}, false, false, false},
        ConditionCase{"flight: A with left flies only", true, {kA, kLeft}, true, false, false},
        ConditionCase{"flight: X with A does neither", true, {kX, kA}, false, false, false}),
    NameBy<&ConditionCase::name>{});

TEST(PlayerStep, ChargingInMidJumpDoesNothingAndTheBlockHoldsTwoFrames) {
  PlayerArena a;
  a.start();
  a.tap({kUp});
  EXPECT_DOUBLE_EQ(a.p->vspeed(), -12 + 0.0) << "a jump";
  // Lets the fighter get clear of the floor, so that X is tried in the air.
  a.f.run(3);
  const double ki = a.f.g().p1ki;
  a.keys({kX}, true);
  a.f.run(1);
  EXPECT_DOUBLE_EQ(a.f.g().p1ki, ki) << "no charge in the air";
  a.keys({kX}, false);
  a.keys({kA}, true);
  a.f.run(1);
  EXPECT_EQ(a.main()->block, 1) << "a block in mid-jump";
  // The one frame with A held is over; the block lasts through the next frame and ends in the
  // second.
  a.keys({kA}, false);
  a.f.run(1);
  EXPECT_EQ(a.main()->block, 1);
  a.f.run(1);
  EXPECT_EQ(a.main()->block, 0) << "two frames after the last held frame";
}

TEST(PlayerStep, LeftAndRightTogetherCancelAndFaceRight) {
  for (bool flying : {false, true}) {
    PlayerArena a;
    a.start(500, flying ? 300 : kFloor);
    a.main()->fly = flying ? 1 : 0;
    // Starts facing left, so facing right at the end must come from the two keys.
    a.p->image_xscale = -1;
    a.keys({kLeft, kRight}, true);
    a.f.run(1);
    EXPECT_DOUBLE_EQ(a.p->x, 500) << flying;
    EXPECT_DOUBLE_EQ(a.p->image_xscale, 1) << flying;
  }
}

// Up released in frame r opens the window; a press `gap` frames later takes off only when
// gap <= 11. Its release then opens a new window.
TEST(FlyWindow, APressElevenFramesAfterTheReleaseTakesOffTwelveDoesNot) {
  for (int gap : {1, 11, 12}) {
    PlayerArena a;
    a.start();
    a.keys({kUp}, true);
    a.f.run(1);  // jumps
    a.keys({kUp}, false);
    a.f.run(1);  // released: the window opens
    EXPECT_EQ(a.main()->gofly, 1);
    // The press then falls in frame r + gap; for a gap of 1 no frame runs here and the press
    // follows the release directly.
    a.f.run(gap - 1);
    a.keys({kUp}, true);
    a.f.run(1);
    MainObject* m = a.main();
    if (gap <= 11) {
      EXPECT_EQ(m->fly, 1) << gap;
      EXPECT_DOUBLE_EQ(a.p->vspeed(), 0) << "hovers where it is";
      EXPECT_DOUBLE_EQ(a.p->gravity, 0);
    } else {
      EXPECT_EQ(m->fly, 0) << gap;
      // The window has run out by the twelfth frame, and a late press does not open it again; the
      // release after it does.
      EXPECT_EQ(m->gofly, 0);
      a.keys({kUp}, false);
      a.f.run(1);
      EXPECT_EQ(m->gofly, 1) << "the release opens a new window";
    }
  }
}

TEST(FlyWindow, ADoubleTapOnTheGroundJumpsThenHoversAndDownLandsAgain) {
  PlayerArena a;
  a.start();
  a.tap({kUp});
  // The release is seen in the first of these frames, so the second press comes 5 frames after it,
  // well inside the window.
  a.f.run(5);
  a.tap({kUp});
  MainObject* m = a.main();
  ASSERT_EQ(m->fly, 1);
  // The height reached when the second press catches the jump; flight must hold exactly this.
  const double y = a.p->y;
  EXPECT_LT(y, kFloor);
  a.f.run(20);
  EXPECT_DOUBLE_EQ(a.p->y, y) << "no gravity in flight";
  a.keys({kDown}, true);
  a.f.run(40);
  EXPECT_EQ(m->fly, 0);
  // Not free one pixel lower means that the fighter rests on the floor and does not merely hang
  // near it.
  EXPECT_FALSE(a.f.w().place_free(*a.p, a.p->x, a.p->y + 1)) << "back on the floor";
}

// The frame of a landing from flight runs the flight rules and then the on-foot rules with
// the same keys: a held arrow moves twice and a C press fires twice.
TEST(PlayerStep, TheLandingFrameMovesTwiceAndFiresTwoBlasts) {
  PlayerArena a;
  a.start(500, kFloor - 4);  // 8 px lower would be inside the floor
  a.main()->fly = 1;
  // Exactly two blasts at 5 each: the second can be paid in full and nothing is left.
  a.f.g().p1ki = 10;
  a.keys({kDown, kLeft, kC}, true);
  a.f.run(1);
  EXPECT_EQ(a.main()->fly, 0);
  // Two moves of 8 px, one by each set of rules.
  EXPECT_DOUBLE_EQ(a.p->x, 500 - 16);
  EXPECT_EQ(a.count(obj::o_p1_bola), 2);
  EXPECT_DOUBLE_EQ(a.f.g().p1ki, 0);
}

TEST(Blast, CAtExactlyFiveFiresAndLeavesNothingButNotWhileBlocking) {
  struct Case {
    double ki;
    std::set<int> held;
    int blasts;
  };
  // 5 is enough and 4.5 is not. A held block stops the shot, while walking and charging do not.
  const Case cases[] = {{5, {}, 1}, {4.5, {}, 0}, {5, {kA}, 0}, {5, {kRight}, 1}, {5, {kX}, 1}};
  for (const Case& c : cases) {
    PlayerArena a;
    a.start();
    a.f.g().p1ki = c.ki;
    // Picked apart from one another, so that a value landing in the wrong field of the blast
    // shows.
    a.f.g().p1boladmg = 17;
    a.f.g().p1bolaspd = 9;
    a.f.g().p1bolaspr = 4;
    a.p->image_xscale = -1;
    for (int k : c.held) a.f.w().input().key_event(k, true);
    a.tap({kC});
    ASSERT_EQ(a.count(obj::o_p1_bola), c.blasts) << c.ki;
    if (c.blasts == 0) continue;
    // With X held the same frame also charges: 5 - 5 + 1 leaves 1.
    EXPECT_DOUBLE_EQ(a.f.g().p1ki, c.ki - 5 + (c.held.count(kX) ? 1 : 0)) << "no clamp here";
    Instance* b = a.f.w().first(obj::o_p1_bola);
    // Position and direction are compared just for the case without held keys, because walking
    // right would move and turn the fighter first.
    if (c.held.empty()) {
      // Facing left, the blast leaves 16 px on the left side, and its direction is -1.
      EXPECT_DOUBLE_EQ(b->x, 500 - 16);
      EXPECT_DOUBLE_EQ(b->y, kFloor - 26);
      EXPECT_EQ(b->sprite_index, 4);
      auto* s = a.f.w().behaviour_of<BlastState>(b);
      EXPECT_DOUBLE_EQ(s->dmg, 17);
      EXPECT_DOUBLE_EQ(s->spd, 9);
      EXPECT_DOUBLE_EQ(s->dir, -1);
      EXPECT_EQ(a.p->sprite_index, 10) << "the shoot pose";
    }
  }
}

TEST(HandOver, ZAndSTogetherStartOnlyTheComboAndPayNothing) {
  PlayerArena a;
  a.start();
  // More than the cast's 40, so the energy staying at 100 means that the cast was skipped and not
  // that it was too dear.
  a.f.g().p1ki = 100;
  a.f.g().p1skill1cost = 40;
  a.p->image_xscale = -1;
  a.main()->fly = 1;
  a.tap({kZ, kS});
  Instance* step = a.self();
  ASSERT_EQ(step->type, obj::o_p1_arvel_combo1);
  EXPECT_DOUBLE_EQ(step->image_xscale, -1);
  // The combo step takes over the flight flag, as it does the facing, so a combo begun in the air
  // stays there.
  EXPECT_EQ(a.f.state(obj::o_parent_p1)->fly, 1);
  EXPECT_DOUBLE_EQ(a.f.g().p1ki, 100);
  EXPECT_EQ(a.count(obj::o_parent_p1), 1);
}

// Z and Q together at full energy start only the combo: the combo start comes first and the
// transformation is skipped whole.
TEST(HandOver, ZAndQTogetherAtFullEnergyStartOnlyTheCombo) {
  PlayerArena a;
  a.start();
  // The id is kept and not just the count: an aura removed and made again would still count as
  // one.
  const InstanceId aura = a.f.w().first(obj::o_p1_aura)->id;
  a.f.g().p1ki = a.f.g().p1maxki;
  a.tap({kZ, kQ});
  EXPECT_EQ(a.self()->type, obj::o_p1_arvel_combo1);
  EXPECT_DOUBLE_EQ(a.f.g().p1ki, a.f.g().p1maxki);
  EXPECT_DOUBLE_EQ(a.f.g().p1obj, obj::o_p1_arvel) << "the record stays loaded";
  // Long enough for the first combo step to end and give way to the main object.
  a.f.run(16);
  ASSERT_EQ(a.self()->type, obj::o_p1_arvel);
  EXPECT_EQ(a.count(obj::o_p1_aura), 1);
  EXPECT_EQ(a.f.w().first(obj::o_p1_aura)->id, aura) << "the main object back makes none";
  // The energy is still full, so this shows that Q failed before because of Z and not for want of
  // energy.
  a.tap({kQ});
  EXPECT_EQ(a.self()->type, obj::o_p1_korlin) << "a Q on its own transforms";
}

// Of two hand-overs asked for in one frame only the first in the main object's order happens:
// the cast before a form change, transform up before transform down.
TEST(HandOver, OfTwoAskedInOneFrameOnlyTheFirstHappens) {
  struct Case {
    const char* keys;
    std::vector<int> codes;
    TypeId becomes;
    double ki;  // from full energy, 375
    // The cast costs 100 of the 375 and leaves the record alone; the transformation up spends the
    // whole energy and changes the record.
    TypeId record;
  } cases[] = {{"S and W", {kS, kW}, obj::o_p1_skill1_cast, 275, obj::o_p1_arvel},
               {"Q and W", {kQ, kW}, obj::o_p1_korlin, 0, obj::o_p1_korlin}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PlayerArena a;
    a.start();
    a.f.g().p1ki = a.f.g().p1maxki;
    for (int k : c.codes) a.f.w().input().key_event(k, true);
    a.f.run(1);
    EXPECT_EQ(a.self()->type, c.becomes);
    EXPECT_EQ(a.count(obj::o_parent_p1), 1);
    EXPECT_DOUBLE_EQ(a.f.g().p1ki, c.ki);
    EXPECT_DOUBLE_EQ(a.f.g().p1obj, c.record);
  }
}

TEST(HandOver, SAloneCastsWithTheRecordsPictureAndPaysTheCost) {
  PlayerArena a;
  a.start();
  // Equal to the cost: exactly enough must do, and leaves 0.
  a.f.g().p1ki = 40;
  a.f.g().p1skill1cost = 40;
  a.f.g().p1sprcastskill1 = 22;
  a.p->image_xscale = -1;
  a.tap({kS});
  Instance* cast = a.self();
  ASSERT_EQ(cast->type, obj::o_p1_skill1_cast);
  EXPECT_EQ(cast->sprite_index, 22);
  EXPECT_EQ(cast->mask_index, 5) << "the main object's mask: its stand pose";
  EXPECT_DOUBLE_EQ(cast->image_xscale, -1);
  EXPECT_DOUBLE_EQ(a.f.g().p1ki, 0);
}

TEST(HandOver, ChargingStopsItsSoundWhenTheComboStarts) {
  PlayerArena a;
  a.start();
  a.keys({kX}, true);
  // Two frames of charging, so a start sound played anew in each would be counted twice below.
  a.f.run(2);
  EXPECT_TRUE(a.f.audio.is_sound_playing(snd::sn_charge_ki_2));
  int starts = 0;
  for (const auto& s : a.f.audio.history()) starts += s.sound == snd::sn_charge_ki_1;
  EXPECT_EQ(starts, 1) << "the start sound once";
  // X is still down here, so the loop falls silent through the hand-over and not through a
  // release.
  a.tap({kZ});
  EXPECT_FALSE(a.f.audio.is_sound_playing(snd::sn_charge_ki_2));
}

TEST(Frozen, MoveZeroIgnoresEveryKeyYetFallsCappedAndShowsDeadAtNoLife) {
  PlayerArena a;
  a.start(500, 100);
  a.main()->move = 0;
  a.f.g().p1ki = 100;
  a.f.g().p1skill1cost = 10;
  // A slot with stock, so that E would use an item if the hold did not stop it; the energy above
  // does the same for the blast and the cast.
  a.f.g().p1inventoryslot = 1;
  a.f.g().objitem[1] = 3;
  a.keys({kLeft, kRight, kUp, kDown, kX, kA, kZ, kC, kS, kE}, true);
  double last_vspeed = 0;
  // At half a pixel more per frame the fighter falls about 225 px in 30 frames, well short of the
  // 440 down to the floor, so the top speed is reached in the air.
  for (int n = 0; n < 30; ++n) {
    a.f.run(1);
    a.main()->move = 0;  // what the banner does every frame
    EXPECT_GE(a.p->vspeed(), last_vspeed);
    // The step caps the fall at 12 before the frame's gravity is added.
    EXPECT_LE(a.p->vspeed(), 12.5);
    last_vspeed = a.p->vspeed();
  }
  EXPECT_DOUBLE_EQ(a.p->vspeed(), 12.5) << "the fall is capped";
  EXPECT_TRUE(a.p->alive);
  EXPECT_DOUBLE_EQ(a.p->x, 500);
  EXPECT_DOUBLE_EQ(a.f.g().p1ki, 100);
  EXPECT_DOUBLE_EQ(a.f.g().objitem[1], 3);
  EXPECT_EQ(a.main()->block, 0);
  EXPECT_EQ(a.count(obj::o_p1_bola), 0);
  // The last pass of the loop left move at 0, so the dead pose must come from the step of a
  // fighter that is still held.
  a.f.g().p1hp = 0;
  a.f.run(1);
  EXPECT_EQ(a.p->sprite_index, 14);
}

TEST(ItemUse, TheLastUnitIsUsedOnceSavedAndUnequipped) {
  PlayerArena a;
  std::vector<int> executed;
  // Stands in for the item's effect and notes which item was asked for; a list also shows a second
  // call.
  a.f.fight_hooks().item_execute = [&](Game&, int item) { executed.push_back(item); };
  a.start();
  a.f.g().p1inventoryslot = 2;
  a.f.g().p1inventoryspr = 1097;
  a.f.g().objitem[2] = 1;
  a.tap({kE, kZ});
  EXPECT_EQ(a.self()->type, obj::o_p1_arvel_combo1) << "the combo starts alongside";
  EXPECT_EQ(executed, std::vector<int>{2});
  EXPECT_DOUBLE_EQ(a.f.g().objitem[2], 0);
  EXPECT_EQ(a.f.g().itemusado, 1);
  EXPECT_EQ(a.f.g().p1inventoryslot, 0);
  EXPECT_EQ(a.f.g().p1inventoryspr, spr::s_empty);
  SaveAccess save(a.f.game);
  // The -1 is the answer for a missing entry, so a 0 proves that the value was really written.
  EXPECT_DOUBLE_EQ(save.read(save::objitems(2), -1), 0);
  EXPECT_DOUBLE_EQ(save.read(save::kCurrentItem, -1), 0);
  EXPECT_DOUBLE_EQ(save.read(save::kCurrentItemSpr, -1), 1053);
}

TEST(ItemUse, OneItemPerFightAndNoneWithoutStockOrSlot) {
  PlayerArena a;
  int executed = 0;
  a.f.fight_hooks().item_execute = [&](Game&, int) { ++executed; };
  a.start();
  a.f.g().p1inventoryslot = 3;
  a.f.g().objitem[3] = 2;
  a.tap({kE});
  // A frame with E up, so that the second tap is a new press and not a key still held.
  a.f.run(1);
  a.tap({kE});
  EXPECT_EQ(executed, 1) << "a second time in one fight";
  EXPECT_DOUBLE_EQ(a.f.g().objitem[3], 1);
  EXPECT_EQ(a.f.g().p1inventoryslot, 3) << "still equipped";
  EXPECT_DOUBLE_EQ(SaveAccess(a.f.game).read(save::objitems(3), -1), 1);
  // The default comes back, so nothing was written for the equipped item while a unit is left.
  EXPECT_DOUBLE_EQ(SaveAccess(a.f.game).read(save::kCurrentItem, -1), -1) << "not the last unit";
  for (double slot : {0.0, 9.0, -1.0}) {
    // Cleared each time, so that the slot itself and not the one-item rule has to refuse: 0 is no
    // slot, 9 and -1 lie outside the range.
    a.f.g().itemusado = 0;
    a.f.g().p1inventoryslot = slot;
    a.f.run(1);
    a.tap({kE});
  }
  a.f.g().p1inventoryslot = 4;
  // A valid slot this time, with nothing in stock; itemusado is still 0 from the loop.
  a.f.g().objitem[4] = 0;
  a.f.run(1);
  a.tap({kE});
  EXPECT_EQ(executed, 1);
}

TEST(Dust, WalkingRaisesDustBehindTheFighterThatFadesAway) {
  PlayerArena a;
  a.start();
  a.keys({kRight}, true);
  a.f.run(1);
  // One walking frame raises exactly one speck, so first() below cannot pick another.
  ASSERT_EQ(a.count(obj::o_particle), 1);
  Instance* d = a.f.w().first(obj::o_particle);
  EXPECT_LT(d->x, a.p->x) << "behind a fighter walking right";
  EXPECT_LT(d->hspeed(), 0);
  EXPECT_LT(d->vspeed(), 0);
  a.keys({kRight}, false);
  // Kept because the speck is looked up again after it is gone, when d must not be read.
  const InstanceId id = d->id;
  a.f.run(24);
  EXPECT_NE(a.f.w().find(id), nullptr);
  a.f.run(1);
  EXPECT_EQ(a.f.w().find(id), nullptr) << "gone in its 25th frame";
}

}  // namespace
}  // namespace qv::test
