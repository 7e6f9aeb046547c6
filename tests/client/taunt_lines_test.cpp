// The computer side's taunt lines: their timing over a headless fight, the group chosen by both
// sides' life, the lines of their own against fighters 22 and 24, and the texts in three
// languages.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/object_numbers.h"
#include "core/text_table.h"
#include "online/online_numbers.h"
#include "online/taunt_lines.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

// Frames are counted from the creation of the quotes object, and each run stops one frame short of
// a change and then steps across it, so a timer off by one frame fails: 90 shows, 390 clears, 750
// shows again.
TEST(TauntLines, ALineStays300FramesAndTheNextComes660ThenAChosenGapLater) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.script_random({0.0});  // the first of each choice: line 1, 4; gap 540
  Instance* q = f.w().create(obj::o_pc_nolvek_quotes, 0, 0);
  auto* t = f.w().behaviour_of<TauntLines>(q);
  ASSERT_NE(t, nullptr);
  f.run(89);
  EXPECT_EQ(t->txt, "");
  f.run(1);
  EXPECT_EQ(t->txt, t->quote[1]) << "frame 90: an opening line";
  f.run(299);
  EXPECT_EQ(t->txt, t->quote[1]);
  f.run(1);
  EXPECT_EQ(t->txt, "") << "frame 390";
  f.run(359);
  EXPECT_EQ(t->txt, "");
  f.run(1);
  EXPECT_EQ(t->txt, t->quote[4]) << "frame 750, both sides above half: a taunt";
  f.run(300);
  EXPECT_EQ(t->txt, "");
  f.run(239);
  EXPECT_EQ(t->txt, "") << "240 frames without text";
  // The second line came at 750, so 300 frames of text and 240 without bring this one to 1290.
  f.run(1);
  EXPECT_NE(t->txt, "") << "540 frames after the previous line";
}

TEST(TauntLines, TheGroupFollowsBothSidesLife) {
  struct Case {
    double player, computer;
    int group;
  };
  // Exactly 50 already counts as low, so group 0 needs both values above it. A low computer
  // decides before a low player does: 40 / 40 gives 2, not 1.
  for (Case c : {Case{60, 60, 0},
                 {50, 60, 1},
                 {60, 50, 2},
                 {40, 60, 1},
                 {60, 40, 2},
                 {40, 40, 2},
                 {50.5, 50.1, 0}})
    EXPECT_EQ(taunt_group(c.player, c.computer), c.group) << c.player << " / " << c.computer;
}

TEST(TauntLines, FightersTwentyTwoAndTwentyFourHaveLinesOfTheirOwn) {
  auto lines_against = [](int fighter) {
    HeadlessGame f;
    f.start_fight("rm_map_1");
    // Set before the quotes object is created, because its lines are read straight after creation,
    // with no frame run in between.
    f.g().p1obj = obj::main_object(fighter, Side::Player);
    return f.w().behaviour_of<TauntLines>(f.w().create(obj::o_pc_nolvek_quotes, 0, 0))->quote;
  };
  const auto plain = lines_against(1), vandrel = lines_against(22), xandor = lines_against(24);
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(vandrel[n] != plain[n], n <= 3) << "fighter 22, line " << n;
    EXPECT_EQ(xandor[n] != plain[n], n != 10 && n != 12) << "fighter 24, line " << n;
  }
}

TEST(TauntLines, EveryLineIsWrittenInEachLanguage) {
  HeadlessGame f;
  std::set<std::string> all;
  for (double lang : {1, 2, 3}) {
    std::set<std::string> seen;
    for (const std::string stem : {"taunt_", "taunt_vandrel_", "taunt_xandor_"})
      for (int n = 1; n <= 12; ++n) {
        const bool exists =
            stem == "taunt_" || (stem == "taunt_vandrel_" ? n <= 3 : n != 10 && n != 12);
        if (!exists) continue;
        const std::string& line = f.texts().get(stem + std::to_string(n), lang);
        // size() counts bytes, so a letter encoded in several bytes takes up more of the limit of
        // 50.
        EXPECT_GE(line.size(), 10u) << stem << n << " in language " << lang;
        EXPECT_LE(line.size(), 50u) << stem << n << " in language " << lang;
        seen.insert(line);
        all.insert(line);
      }
    EXPECT_EQ(seen.size(), 12u + 3u + 10u) << "language " << lang << ": no line twice";
  }
  // A text shared by two languages would still leave 25 in each language's set, but only 74 here.
  EXPECT_EQ(all.size(), 3 * 25u) << "each language its own wording";
}

}  // namespace
}  // namespace qv::test
