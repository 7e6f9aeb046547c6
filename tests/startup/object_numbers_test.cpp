// The fighters' object numbers against the numbers the data relies on, and the whole registry.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>

#include "core/core_numbers.h"
#include "core/fighter_record.h"
#include "core/object_numbers.h"
#include "frontend/front_end_types.h"
#include "online/online_types.h"
#include "roster/fighter_table.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// The record's obj of both sides, fighters 1..44 (intro objects for 27 and 28).
// clang-format off
constexpr std::pair<TypeId, TypeId> kRecordObjects[] = {
    { 17,  22}, { 27,  33}, { 39,  44}, { 49,  53}, { 57,  61}, { 65,  70}, { 75,  79},
    { 83,  87}, { 91,  96}, {102, 106}, {110, 115}, {120, 127}, {134, 141}, {148, 153},
    {158, 163}, {168, 174}, {180, 186}, {192, 199}, {206, 212}, {218, 224}, {230, 236},
    {242, 247}, {252, 258}, {264, 273}, {282, 287}, {292, 299}, {306, 314}, {322, 328},
    {334, 340}, {346, 352}, {358, 363}, {368, 375}, {382, 388}, {394, 400}, {406, 413},
    {420, 428}, {436, 442}, {448, 453}, {458, 463}, {468, 473}, {478, 484}, {490, 496},
    {502, 507}, {512, 517},
};
// clang-format on

std::string prefix(Side side) {
  return side == Side::Player ? "o_p1_" : "o_pc_";
}

// Every number of the fighters' runs with the name its type has, built by walking the rule
// (intro, main, steps 1..n per side, then the fighter's own objects) from number 17.
std::map<TypeId, std::string> numbers_by_rule() {
  std::map<TypeId, std::string> names;
  TypeId next = 17;
  for (const FighterRow& row : kFighterTable) {
    const obj::FighterNumbers& n = obj::kFighterNumbers[static_cast<std::size_t>(row.number - 1)];
    const std::string stem(row.stem);
    for (Side side : kSides) {
      if (n.intro) names[next++] = prefix(side) + stem + "_intro";
      names[next++] = prefix(side) + stem;
      const int steps = side == Side::Player ? n.player_steps : n.computer_steps;
      for (int k = 1; k <= steps; ++k)
        names[next++] = prefix(side) + stem + "_combo" + std::to_string(k);
    }
    // Fighter 9's one own object is its colour flash.
    for (int k = 1; k <= n.own; ++k)
      names[next++] = row.number == 9 && k == 1 ? "o_istvar_inverted_colors"
                                                : "own object " + std::to_string(k) + " of " + stem;
  }
  return names;
}

TEST(FighterNumbers, EveryFighterFollowsTheRuleAndReproducesTheRecordsNumbers) {
  ASSERT_EQ(std::size(kRecordObjects), 44u);
  const std::map<TypeId, std::string> rule = numbers_by_rule();
  EXPECT_EQ(rule.begin()->first, 17);
  EXPECT_EQ(rule.rbegin()->first, 521);
  EXPECT_EQ(rule.size(), 521u - 17u + 1u) << "a gap or an overlap between fighters";
  EXPECT_EQ(rule.at(230), "o_p1_ulmark");
  EXPECT_EQ(rule.at(473), "o_pc_nerrick");
  EXPECT_EQ(rule.at(521), "o_pc_rembric_combo4");
  EXPECT_EQ(rule.at(101), "o_istvar_inverted_colors") << "fighter 9's colour flash";

  auto number_of = [&](const std::string& name) {
    for (const auto& [n, s] : rule)
      if (s == name) return n;
    return kNone;
  };
  for (const FighterRow& row : kFighterTable) {
    const int f = row.number;
    const std::string stem(row.stem);
    SCOPED_TRACE(stem);
    const auto [p1, pc] = kRecordObjects[f - 1];
    EXPECT_EQ(obj::record_object(f, Side::Player), p1);
    EXPECT_EQ(obj::record_object(f, Side::Computer), pc);
    for (Side side : kSides) {
      const TypeId main = obj::main_object(f, side);
      EXPECT_EQ(obj::record_object(f, side), number_of(prefix(side) + std::string(row.object)));
      EXPECT_EQ(main, number_of(prefix(side) + stem));
      EXPECT_EQ(obj::intro_object(f, side), row.object.ends_with("_intro") ? main - 1 : kNone);
      const int steps = obj::combo_steps(f, side);
      EXPECT_GE(steps, 3);
      EXPECT_LE(steps, 8);
      for (int k = 1; k <= steps; ++k)
        EXPECT_EQ(obj::combo_object(f, side, k),
                  number_of(prefix(side) + stem + "_combo" + std::to_string(k)));
      EXPECT_EQ(obj::combo_object(f, side, 1), main + 1) << "objcombo";
      EXPECT_EQ(obj::combo_object(f, side, 0), kNone);
      EXPECT_EQ(obj::combo_object(f, side, steps + 1), kNone);
    }
  }
  for (int bad : {0, 45, -1}) {
    EXPECT_EQ(obj::record_object(bad, Side::Player), kNone);
    EXPECT_EQ(obj::combo_steps(bad, Side::Computer), 0);
  }
  // A side given as a number is only ever 1 or 2 once it is a Side.
  for (Side side : kSides) EXPECT_EQ(side_from_number(side_number(side)), side);
  for (int bad : {0, 3, -1}) EXPECT_FALSE(side_from_number(bad)) << bad;
  EXPECT_EQ(obj::own_object(9, 1), 101);
  EXPECT_EQ(obj::own_object(9, 2), kNone);
  EXPECT_EQ(obj::own_object(10, 1), kNone);
}

// After start-up every registered type has a number of its own, and inside the fighters'
// runs each number carries the name the rule gives it.
TEST(FighterNumbers, EveryRegisteredTypeHasItsOwnNumberAndTheFightersTheirNames) {
  test::TempDir dir;
  test::HeadlessGame run(dir.path());
  run.start();
  const std::map<TypeId, std::string> rule = numbers_by_rule();
  std::set<TypeId> numbers;
  std::set<std::string> names;
  int fighter_types = 0;
  for (const ObjectType& t : run.types().all()) {
    EXPECT_TRUE(numbers.insert(t.number).second) << t.number << " used twice, by " << t.name;
    EXPECT_TRUE(names.insert(t.name).second) << t.name << " registered twice";
    auto it = rule.find(t.number);
    if (it != rule.end()) {
      ++fighter_types;
      EXPECT_EQ(t.name, it->second) << "number " << t.number;
    } else {
      EXPECT_TRUE(t.number < 17 || t.number >= obj::kFighterNumbersEnd) << t.name;
    }
  }
  // The records' objects, the mains behind the intros and fighter 1's chains at least.
  EXPECT_GE(fighter_types, 44 * 2 + 4 + 8);
  EXPECT_EQ(run.types().number_of("o_p1_arvel_combo1"), 18);
  EXPECT_EQ(run.types().number_of("o_pc_arvel_combo4"), 26);
  EXPECT_EQ(run.types().number_of("o_parent_p1"), 582);
  EXPECT_EQ(run.types().number_of("o_ef_punch2"), 594);
}

// Each area's numbers come from its table with the constants' names; every one is a
// registered type of that very name, so a row cannot name a number under another name.
TEST(AreaNumbers, EachIsARegisteredTypeOfItsConstantsName) {
  test::HeadlessGame f;
  const std::pair<const char*, std::span<const obj::NumberName>> areas[] = {
      {"core", obj::core_numbers()},
      {"front end", front_end_numbers()},
      {"online", online_numbers()},
  };
  for (const auto& [area, numbers] : areas) {
    ASSERT_FALSE(numbers.empty()) << area;
    for (const obj::NumberName& n : numbers) {
      const ObjectType* type = f.types().find(n.number);
      ASSERT_NE(type, nullptr) << area << ": " << n.name << " (" << n.number << ")";
      EXPECT_EQ(type->name, n.name) << area << ": " << n.number;
    }
  }
}

}  // namespace
}  // namespace qv
