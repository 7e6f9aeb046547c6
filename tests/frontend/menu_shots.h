// Pictures of menu rooms as the software renderer paints them. They stay in QV_MENU_SHOTS when
// that is set, to look at; otherwise they are only checked for having been drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "art/painted_artwork.h"
#include "engine/sdl/shot.h"
#include "tests/support/game_fixture.h"

namespace qv::test {

class MenuShots {
 public:
  // Paints the frame the game drew last and writes it as `name`.png when pictures are kept.
  void take(HeadlessGame& f, const std::string& name) {
    if (!art_) art_.emplace(f.data_dir());
    ShotRenderer shots(f.w().display_w(), f.w().display_h(), f.sprites(), *art_);
    ASSERT_TRUE(shots.ok());
    const Image& img =
        shots.render(f.renderer.last(), f.renderer.view(), f.renderer.clear_colour());
    std::set<std::uint32_t> colours(img.pixels.begin(), img.pixels.end());
    EXPECT_GT(colours.size(), 50u) << name << " looks empty";
    if (const char* keep = std::getenv("QV_MENU_SHOTS")) {
      EXPECT_TRUE(shots.write_png(std::string(keep) + "/" + name + ".png")) << name;
    }
  }

 private:
  std::optional<PaintedArtwork> art_;
};

}  // namespace qv::test
