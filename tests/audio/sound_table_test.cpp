// The sound manifest: rows, lookups and the errors that name file and line.
#include <gtest/gtest.h>

#include "engine/sound_table.h"

namespace qv {
namespace {

TEST(SoundTable, ReadsRowsAndFindsByNumberAndName) {
  SoundTable t;
  // The comment line and the blank line give no rows, and the carriage return after "click" is
  // dropped. Row 7 has no name, and its look contains a space, so only tabs separate cells.
  t.parse_tsv("# comment\nnumber\tname\tlook\n\n3\tsn_click\tclick\r\n7\t\tbeep high\n", "s.tsv");
  ASSERT_EQ(t.all().size(), 2u);
  ASSERT_NE(t.find(3), nullptr);
  EXPECT_EQ(t.find(3)->look, "click");
  EXPECT_EQ(t.number_of("sn_click"), 3);
  // An unknown name gives kNone, while an unknown number gives a null pointer from find.
  EXPECT_EQ(t.number_of("sn_none"), kNone);
  EXPECT_EQ(t.find(7)->look, "beep high");
  EXPECT_EQ(t.find(8), nullptr);
}

TEST(SoundTable, BadRowsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"number\tname\n", "s.tsv:1: expected the header row"},
      {"number\tname\tlook\n1\tsn_a\n", "s.tsv:2: 2 cells"},
      {"number\tname\tlook\nx\tsn_a\tclick\n", "s.tsv:2: column number"},
      {"number\tname\tlook\n1.5\tsn_a\tclick\n", "s.tsv:2: column number"},
      {"number\tname\tlook\n1\tsn_a\tclick\n1\tsn_b\tclick\n",
       "s.tsv:3: sound number 1 appears twice"},
      {"number\tname\tlook\n1\tsn_a\tclick\n2\tsn_a\tclick\n",
       "s.tsv:3: sound name sn_a appears twice"},
  };
  for (const Case& c : cases) {
    // The duplicate cases use numbers and names that other cases use too, so each case needs an
    // empty table.
    SoundTable t;
    try {
      t.parse_tsv(c.text, "s.tsv");
      // Runs only if the bad text was accepted without an exception.
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const std::runtime_error& e) {
      // The expected text needs to be only a part of the message, so the rest of the wording can
      // change as long as file, line and cause stay.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace qv
