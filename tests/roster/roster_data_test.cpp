// Every built fighter's rows against the rules that bind them all: consecutive numbers,
// objcombo and objnext one past their own, equal chains on both sides, form changes to main
// objects of the same side, the record's object, and every sprite and sound in the manifests.
#include <gtest/gtest.h>

#include <string>

#include "core/fighter/combo_step.h"
#include "core/fighter/family.h"
#include "core/fighter/fighter_registration.h"
#include "core/game.h"
#include "roster/roster.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

// A row marks a picture it does not have with kNone, so that passes; any other number must be
// found. EXPECT lets the sweep go on, so one run names each missing sprite, with `what` telling
// the row.
void expect_sprite(const Game& game, SpriteId s, const std::string& what) {
  if (s == kNone) return;
  EXPECT_NE(game.world.sprites().find(s), nullptr) << what << ": sprite " << s;
}
void expect_sound(const Game& game, SoundId s, const std::string& what) {
  if (s == kNone) return;
  EXPECT_NE(game.sounds.find(s), nullptr) << what << ": sound " << s;
}

class BuiltFighter : public ::testing::TestWithParam<const FighterDef*> {};

// Runs once per fighter, with a fresh game each time.
TEST_P(BuiltFighter, ItsRowsKeepTheRosterRules) {
  const FighterDef& def = *GetParam();
  HeadlessGame f;
  f.start_arena();
  const Game& game = f.game;
  const FighterRow& data = *game.fighters.row(def.number);
  const obj::FighterNumbers run = obj::fighter_numbers(def.number);
  const std::string stem(data.stem);
  const std::size_t steps = def.chain.size();
  // Counts through the fighter's type numbers and is not reset between the sides, so a gap or an
  // overlap fails at the first number out of place. With an intro and four steps a side takes six
  // numbers: the first main object is run.first + 1, the second run.first + 7.
  TypeId expected = run.first;
  for (Side side : kSides) {
    const SideRules& rules = side_rules(side);
    const std::string who = stem + " side " + std::to_string(side_number(side));
    if (run.intro) {
      EXPECT_EQ(obj::intro_object(def.number, side), expected++) << who;
    }
    const TypeId main = obj::main_object(def.number, side);
    EXPECT_EQ(main, expected++) << who << ": main object after the other side's chain";
    EXPECT_EQ(game.types.name_of(main), std::string(rules.prefix) + stem) << who;
    EXPECT_EQ(game.types.parent_of(main), rules.parent) << who;

    // The record names the side's first object, and its name is the main object's.
    scr_fighter_stats(f.game, def.number, side);
    // This local does not hide the namespace of the same name: a name before :: is looked up only
    // among namespaces and types, so obj:: below still works. The record must have been filled by
    // the call above before it is read.
    const double obj = side_record(f.g(), side).obj;
    EXPECT_EQ(obj, run.intro ? obj::intro_object(def.number, side) : main) << who;
    EXPECT_EQ(std::string(rules.prefix) + std::string(data.object),
              game.types.name_of(static_cast<TypeId>(obj)))
        << who;

    const MainObjectRow row = side_main_object(def, data, side);
    // The first step's number is main + 1 too, as the counter demands in the loop below, so this
    // ties the main object to its own chain.
    EXPECT_EQ(row.objcombo, main + 1) << who;
    // A fighter without form changes has no edges and passes here.
    for (const TransformEdge& e : row.edges) {
      EXPECT_EQ(e.target_object, obj::main_object(e.target_fighter, side)) << who;
      EXPECT_EQ(game.types.parent_of(e.target_object), rules.parent) << who << ": same side";
    }
    for (SpriteId p : {row.poses.stand, row.poses.move, row.poses.jump, row.poses.fall,
                       row.poses.charge, row.poses.airstand, row.poses.airmove, row.poses.shoot,
                       row.poses.block, row.poses.dead, row.lightning})
      expect_sprite(game, p, who + " pose");

    const std::vector<ComboStepRow> chain = side_chain(def, side);
    // ASSERT, because the loop below indexes chain[k] up to steps and a shorter chain would be
    // read past its end.
    ASSERT_EQ(chain.size(), steps) << who << ": as long as the other side's";
    ASSERT_EQ(static_cast<int>(steps), obj::combo_steps(def.number, side)) << who;
    for (std::size_t k = 0; k < steps; ++k) {
      // Taken once per step, as the number is compared several times below while the counter must
      // move by one.
      const TypeId number = expected++;
      const std::string step = who + " step " + std::to_string(k + 1);
      ASSERT_EQ(obj::combo_object(def.number, side, static_cast<int>(k) + 1), number) << step;
      EXPECT_EQ(game.types.name_of(number),
                std::string(rules.prefix) + stem + "_combo" + std::to_string(k + 1))
          << step;
      // objnext is read from a live instance, so each step is created, looked at without running a
      // frame, and destroyed before the next.
      Instance* i = f.w().create(number, 800, 300);
      auto* c = f.w().behaviour_of<ComboStep>(i);
      ASSERT_NE(c, nullptr) << step;
      // In a chain of four, k = 0 to 2 expect the following number and k = 3 expects kNone, which
      // ends the chain.
      EXPECT_EQ(c->objnext, k + 1 < steps ? number + 1 : kNone) << step;
      EXPECT_EQ(c->def().row.kind, def.chain[k].kind) << step << ": same kind on both sides";
      f.w().destroy(*i);
      const ComboStepRow& r = chain[k];
      for (SpriteId p : {r.sprite, r.strike_sprite, r.teleport_sprite, r.fire_sprite, r.light_wall,
                         r.blast.sprite, r.own_shot.sprite})
        expect_sprite(game, p, step);
      for (SoundId snd : {r.teleport_sound, r.blast.sound, r.own_shot.sound})
        expect_sound(game, snd, step);
    }
  }
  // These belong to the definition and not to a side, so they are checked once, after both sides.
  for (const OwnObjectDef& own : def.own) expect_sprite(game, own.sprite, stem + " own object");
  expect_sprite(game, def.intro.sprite, stem + " intro");
}

// Test names must be unique and made of letters, digits or underscores; the fighter number gives
// both.
std::string fighter_name(const ::testing::TestParamInfo<const FighterDef*>& info) {
  return "fighter" + std::to_string(info.param->number);
}
INSTANTIATE_TEST_SUITE_P(Roster, BuiltFighter, ::testing::ValuesIn(built_fighters()), fighter_name);

// The stand pictures the fighter shop shows for fighters 2 to 21 are the player's stand poses.
// All 44 fighters are built, in fighter order: 88 main objects and 206 combo steps a side.
TEST(RosterData, EveryFighterIsBuiltWithItsMainObjectsAndComboSteps) {
  HeadlessGame f;
  const ObjectRegistry& types = f.types();
  ASSERT_EQ(built_fighters().size(), 44u);
  int main_objects = 0;
  int steps[2] = {0, 0};
  for (std::size_t i = 0; i < built_fighters().size(); ++i) {
    const FighterDef& def = *built_fighters()[i];
    // Position i must hold fighter i + 1, which rules out gaps and duplicates as well as a wrong
    // order.
    EXPECT_EQ(def.number, static_cast<int>(i) + 1);
    for (Side side : kSides) {
      main_objects += is_built(types, obj::main_object(def.number, side));
      for (int k = 1; k <= static_cast<int>(def.chain.size()); ++k) {
        // Each built step adds one to its own side's total, so a shortfall shows which side lacks
        // it.
        steps[side == Side::Player ? 0 : 1] +=
            is_built(types, obj::combo_object(def.number, side, k));
      }
    }
  }
  EXPECT_EQ(main_objects, 88);
  EXPECT_EQ(steps[0], 206);
  EXPECT_EQ(steps[1], 206);
}

TEST(RosterData, TheShopsPicturesAreThePlayersStandPoses) {
  HeadlessGame f;
  // Indexed by fighter number less 2: fighter 2 has 27 and fighter 21, at index 19, has 426. The
  // range check in the loop keeps the index inside these entries.
  const int shop[] = {27,  48,  69,  88,  108, 130, 149, 169, 191, 211,
                      232, 255, 275, 296, 317, 340, 361, 383, 404, 426};
  for (const FighterDef* def : built_fighters()) {
    if (def->number < 2 || def->number > 21) continue;
    const MainObjectRow row = side_main_object(*def, *f.fighters().row(def->number), Side::Player);
    EXPECT_EQ(row.poses.stand, shop[def->number - 2]) << "fighter " << def->number;
  }
}

}  // namespace
}  // namespace qv::test
