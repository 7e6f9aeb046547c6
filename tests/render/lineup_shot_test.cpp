// A headless screenshot of the roster standing side by side with a beam, a shot and effects.
#include <gtest/gtest.h>

#include <filesystem>

#include "art/painted_artwork.h"
#include "engine/sdl/shot.h"
#include "roster/fighter_table.h"
#include "tests/support/manifest_check.h"

namespace qv {
namespace {

// Two rows of 22 fighters; under them a beam duel's pieces, a shot and four effects. The PNG
// is kept in the build folder (lineup.png) for people to look at.
TEST(LineupShot, TheWholeRosterStandsApartWithABeamAShotAndEffects) {
  const SpriteTable& sprites = test::manifest_sprites();
  const PaintedArtwork art(QV_DATA_DIR);
  RecordingRenderer r;
  View view{0, 0, 1232, 420, 0};
  r.begin_frame(view, 2464, 840, 0x503020);
  for (int n = 0; n < kFighterCount; ++n) {
    const SpriteId stand = kFighterTable[static_cast<std::size_t>(n)].preview;
    ASSERT_NE(sprites.find(stand), nullptr) << "fighter " << n + 1;
    r.sprite(stand, 0, 28 + (n % 22) * 56.0, n < 22 ? 90 : 190, 1, 1, 0, kWhite, 1);
  }
  // A beam: back at the caster, a body stretched 300 px, the head at its tip.
  r.sprite(971, 0, 120, 300, 1, 1, 0, kWhite, 1);
  r.sprite(972, 0, 120, 300, 300, 1, 0, kWhite, 1);
  r.sprite(973, 0, 420, 300, 1, 1, 0, kWhite, 1);
  r.sprite(977, 0, 560, 300, 1, 1, 0, kWhite, 1);
  const char* effects[] = {"s_ef_punch1", "s_ef_punch2", "s_ef_explosion_piso", "s_ef_power_clash"};
  for (int i = 0; i < 4; ++i) {
    r.sprite(sprites.number_of(effects[i]), 1, 700 + i * 120.0, 300, 1, 1, 0, kWhite, 1);
  }
  r.end_frame();
  const auto path = std::filesystem::path(QV_TEST_BIN_DIR) / "lineup.png";
  ASSERT_TRUE(write_shot_png(r.last(), view, 2464, 840, sprites, art, path.string(), 0x503020));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  Image img = render_shot(r.last(), view, 2464, 840, sprites, art, 0x503020);
  ASSERT_EQ(img.w, 2464);
  // Each fighter's column differs from the background somewhere: nobody is invisible.
  for (int n = 0; n < kFighterCount; ++n) {
    int cx = static_cast<int>((28 + (n % 22) * 56.0) * 2), top = n < 22 ? 60 : 260;
    bool painted = false;
    for (int y = top; y < top + 120 && !painted; ++y)
      for (int x = cx - 20; x < cx + 20 && !painted; ++x) painted = img.at(x, y) != img.at(2, 2);
    EXPECT_TRUE(painted) << "fighter " << n + 1;
  }
}

}  // namespace
}  // namespace qv
