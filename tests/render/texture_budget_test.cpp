// The one budget of the kept textures: the least recently used go first, one at a time, and
// never one the frame being drawn has used.
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/texture_budget.h"

namespace qv {
namespace {

TEST(TextureBudget, DropsTheLeastRecentlyUsedOneAtATimeButNothingThisFrameUsed) {
  TextureBudget budget(100);
  std::string dropped;
  auto add = [&](char name, std::size_t bytes) {
    return budget.add(bytes, [&dropped, name] { dropped += name; });
  };
  auto a = add('a', 40);
  add('b', 40);
  budget.next_frame();
  budget.use(a);  // a is now more recent than b
  add('c', 40);   // 120 bytes: b goes, a stays
  EXPECT_EQ(dropped, "b");
  EXPECT_EQ(budget.bytes(), 80u);

  // One frame needing more than the limit keeps all it drew...
  budget.next_frame();
  budget.use(a);
  auto d = add('d', 50);
  auto e = add('e', 50);
  EXPECT_EQ(dropped, "bc");  // only c was not used in this frame
  EXPECT_EQ(budget.bytes(), 140u);
  // ...and the next frame drops what it does not draw, oldest first, until it fits.
  budget.next_frame();
  budget.use(e);
  add('f', 10);
  EXPECT_EQ(dropped, "bcad");
  EXPECT_EQ(budget.bytes(), 60u);
  EXPECT_EQ(budget.made(), 6u);
  EXPECT_EQ(budget.dropped(), 4u);

  // An entry its owner lets go is not dropped again; a lower limit drops at once.
  budget.forget(e);
  EXPECT_EQ(budget.bytes(), 10u);
  budget.next_frame();
  budget.set_limit(0);
  EXPECT_EQ(dropped, "bcadf");
  EXPECT_EQ(budget.bytes(), 0u);
  (void)d;
}

TEST(TextureBudget, AnEntryMadeAheadOfUseTakesOnlyFreeRoomAndGoesFirst) {
  TextureBudget budget(100);
  std::string dropped;
  auto drop = [&dropped](char name) { return [&dropped, name] { dropped += name; }; };
  budget.add(40, drop('a'));
  EXPECT_TRUE(budget.add_unused(50, drop('b')));
  EXPECT_FALSE(budget.add_unused(20, drop('c')));  // would pass the limit: not counted, not dropped
  EXPECT_EQ(budget.bytes(), 90u);
  // Over the limit, b goes before a, older though a is; even in the frame it was made.
  budget.next_frame();
  budget.add(30, drop('d'));
  EXPECT_EQ(dropped, "b");
  EXPECT_EQ(budget.bytes(), 70u);
}

}  // namespace
}  // namespace qv
