// The item table behind scr_shop_item_list, and the text table its descriptions come from.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/item_table.h"
#include "core/text_table.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

TEST(ItemTable, PicturesPricesAndNoItem) {
  test::TempDir dir;
  test::HeadlessGame run(dir.path());
  // Indexed by item minus one, so item 8 takes the last price, 150.
  const double prices[] = {25, 50, 100, 100, 75, 75, 75, 150};
  for (int item = 1; item <= 8; ++item) {
    ShopItem s = scr_shop_item_list(run.game, item);
    // Pictures are consecutive in item order, from 1096 for item 1 to 1103 for item 8.
    EXPECT_EQ(s.itemspr, 1095 + item) << item;
    EXPECT_EQ(s.itemprice, prices[item - 1]) << item;
    EXPECT_FALSE(s.itemdesc.empty()) << item;
  }
  // The item is passed as a double, so 2.5 checks that a fraction is refused and not cut down to
  // item 2.
  for (double other : {-1.0, 0.0, 9.0, 2.5, -3.0, 1e9}) {
    ShopItem s = scr_shop_item_list(run.game, other);
    EXPECT_EQ(s.itemspr, 1053) << other;
    EXPECT_EQ(s.itemprice, 0) << other;
    EXPECT_EQ(s.itemdesc, "") << other;
  }
}

TEST(ItemTable, DescriptionFollowsTheLanguage) {
  test::TempDir dir;
  test::HeadlessGame run(dir.path());
  Globals& g = run.g();
  // The language is changed between calls on the same game, so a description must be picked at the
  // time of the call.
  g.lang = 1;
  EXPECT_EQ(scr_shop_item_list(run.game, 1).itemdesc,
            "Semilla de curacion diminuta. (Cura 200 puntos de vida)");
  g.lang = 2;
  EXPECT_EQ(scr_shop_item_list(run.game, 7).itemdesc,
            "Seed of strength. (Increases your strength in 50% during 15 seconds)");
  g.lang = 3;
  EXPECT_EQ(scr_shop_item_list(run.game, 4).itemdesc,
            "Semente de energia. (Encha sua barra de energia completamente");
}

TEST(TextTable, KeepsCellsExactlyAndRejectsBadRows) {
  TextTable t;
  // The text holds a comment, the header and a row whose last cell is empty. Spaces around a cell
  // belong to its value.
  t.parse_tsv("# comment\nkey\tes\ten\tpt\nhello\t Hola \tHi\t\n", "texts");
  EXPECT_EQ(t.get("hello", 1), " Hola ");
  EXPECT_EQ(t.get("hello", 2), "Hi");
  EXPECT_EQ(t.get("hello", 3), "");
  // A language number outside 1 to 3 gets the English cell.
  EXPECT_EQ(t.get("hello", 7), "Hi");
  EXPECT_EQ(t.get("missing", 1), "");

  struct Case {
    const char* text;
    const char* error;
  } bad[] = {
      {"key\tes\ten\n", "texts:1: expected the header"},
      {"name\tes\ten\tpt\n", "texts:1: expected the header"},
      {"key\tes\ten\tpt\na\tb\tc\n", "texts:2: 3 cells"},
      {"key\tes\ten\tpt\na\t1\t2\t3\n\na\t1\t2\t3\n", "texts:4: key 'a' is given twice"},
      {"key\tes\ten\tpt\n\t1\t2\t3\n", "texts:2: empty key"},
  };
  for (const Case& c : bad) {
    // A new table per case, so no keys carry over from a parse that failed midway.
    TextTable t2;
    try {
      t2.parse_tsv(c.text, "texts");
      // Without this, a bad text that parsed without throwing would pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace qv
