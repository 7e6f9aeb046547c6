// The numbered-and-named table behind object types, sprites and sounds.
#include "engine/named_table.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Fills a NamedTable with small rows and checks lookup by number and by name, the refusals, and
// replacement. Row supplies the number and name the table works with, plus a value that shows
// which version of a row is stored.
struct Row {
  int number = kNone;
  std::string name;
  int value = 0;
};
using Table = NamedTable<Row>;

TEST(NamedTable, FindsByNumberAndNameAndRefusesWhatIsTaken) {
  Table t;
  ASSERT_EQ(t.add({7, "seven", 1}), Table::Added::Yes);
  ASSERT_EQ(t.add({2, "", 2}), Table::Added::Yes) << "an unnamed row is found by number only";
  const struct {
    Row row;
    Table::Added result;
  } refused[] = {
      {{7, "other", 0}, Table::Added::NumberTaken},
      {{8, "seven", 0}, Table::Added::NameTaken},
      {{-1, "neg", 0}, Table::Added::NumberOutOfRange},
      {{Table::kMaxNumber + 1, "big", 0}, Table::Added::NumberOutOfRange},
  };
  for (const auto& c : refused) EXPECT_EQ(t.add(c.row), c.result) << c.row.name;
  EXPECT_EQ(t.add({3, "", 3}), Table::Added::Yes) << "empty names never clash";

  EXPECT_EQ(t.size(), 3u);
  // Still 1, so the refused row with number 7 did not overwrite the first.
  EXPECT_EQ(t.find(7)->value, 1);
  EXPECT_EQ(t.find("seven")->number, 7);
  EXPECT_EQ(t.number_of("seven"), 7);
  EXPECT_EQ(t.name_of(7), "seven");
  // Two unnamed rows exist, but an empty name matches neither.
  EXPECT_EQ(t.find(""), nullptr);
  for (int missing : {-1, 0, 8, Table::kMaxNumber + 1}) EXPECT_EQ(t.find(missing), nullptr);
  EXPECT_EQ(t.number_of("nine"), kNone);
  EXPECT_EQ(t.name_of(9), "");
  // One past the highest number in use, 7, not the count of rows.
  EXPECT_EQ(t.number_end(), 8);
  std::vector<int> order;
  for (const Row& r : t) order.push_back(r.number);
  EXPECT_EQ(order, (std::vector<int>{7, 2, 3})) << "rows stay in the order added";
}

TEST(NamedTable, ReplaceKeepsTheNumberAndMovesTheName) {
  Table t;
  t.add({1, "one", 1});
  t.add({2, "two", 2});
  EXPECT_FALSE(t.replace({3, "three", 3})) << "no row has that number";
  EXPECT_FALSE(t.replace({1, "two", 9})) << "the name is another row's";
  // The refused replacement left the row as it was.
  EXPECT_EQ(t.find(1)->value, 1);
  ASSERT_TRUE(t.replace({1, "uno", 5}));
  // The old name is released along with the old row.
  EXPECT_EQ(t.find("one"), nullptr);
  EXPECT_EQ(t.find("uno")->value, 5);
  EXPECT_EQ(t.find(1)->name, "uno");
  ASSERT_TRUE(t.replace({2, "two", 6})) << "its own name is fine";
  EXPECT_EQ(t.find("two")->value, 6);
}

}  // namespace
}  // namespace qv
