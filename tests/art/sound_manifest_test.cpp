// The sound manifest and its loader.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/sound_table.h"
#include "tests/support/manifest_check.h"

namespace qv {
namespace {

TEST(SoundManifest, NamesAreUniqueAndTheNumberedSoundsExist) {
  const SoundTable& t = test::manifest_sounds();
  std::set<std::string> names;
  for (const SoundInfo& s : t.all()) {
    // The parser accepts an empty name, as row 5 in the next test shows, so a nameless row in the
    // manifest has to be caught here.
    EXPECT_FALSE(s.name.empty()) << s.number;
    EXPECT_TRUE(names.insert(s.name).second) << s.name;
  }
  // Punch sounds, skill sounds and skill charge sounds of the fighter data.
  EXPECT_TRUE(test::all_referenced_sounds_exist({{6, "punch"},
                                                 {7, "punch"},
                                                 {8, "punch"},
                                                 {14, "skill"},
                                                 {15, "skill"},
                                                 {16, "skill"},
                                                 {18, "skill charge"},
                                                 {19, "skill charge"}}));
  for (const char* name :
       {"sn_bola", "sn_bola_explosion", "sn_charge_ki_1", "sn_charge_ki_2", "sn_tp", "sn_teleport",
        "sn_skill_explosion", "sn_skill_3", "sn_click", "sn_buy", "sn_seed", "sn_music_menu1",
        "sn_map_1", "sn_map_2", "sn_map_3"}) {
    EXPECT_NE(t.number_of(name), kNone) << name;
  }
  // Ties a name to its number: 16 is also among the skill sounds checked by number above, so
  // renumbering the manifest breaks this.
  EXPECT_EQ(t.number_of("sn_skill_3"), 16);
}

TEST(SoundManifest, ParserRejectsBadRowsNamingTheLine) {
  const std::string header = "# comment\nnumber\tname\tlook\n";
  struct Case {
    const char* text;
    const char* expect;  // part of the error, with the line number
  } cases[] = {
      {"number\tname\n", ":1: expected the header"},
      {"0\tsn_a\tclick\n0\tsn_b\tclick\n", ":4: sound number 0 appears twice"},
      {"0\tsn_a\tclick\n1\tsn_a\tclick\n", ":4: sound name sn_a appears twice"},
      {"x\tsn_a\tclick\n", ":3: column number"},
      {"-2\tsn_a\tclick\n", ":3: column number"},
      {"1\tsn_a\n", ":3: 2 cells, expected 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SoundTable t;
    std::string text = std::string(c.text).rfind("number", 0) == 0 ? c.text : header + c.text;
    try {
      t.parse_tsv(text, "sounds");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
  SoundTable ok;
  // Three things the parser tolerates in one text: a CRLF ending, whose \r must not end up in the
  // look "tp", a blank line, which adds no row, and an empty name.
  ok.parse_tsv(header + "3\tsn_tp\ttp\r\n\n5\t\tblast\n", "sounds");
  ASSERT_EQ(ok.all().size(), 2u);
  EXPECT_EQ(ok.find(3)->look, "tp");
  EXPECT_EQ(ok.find(5)->name, "");
  // Lookup goes by the sound's number, not its position, so a gap between 3 and 5 gives null.
  EXPECT_EQ(ok.find(4), nullptr);
  EXPECT_EQ(ok.number_of("sn_nothing"), kNone);
}

}  // namespace
}  // namespace qv
