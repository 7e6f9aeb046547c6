// Checks that the numbers a piece of game data refers to exist in the asset manifests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sound_table.h"
#include "engine/sprite_table.h"

namespace qv::test {

// The manifests of the data folder, read once per test binary.
const SpriteTable& manifest_sprites();
const SoundTable& manifest_sounds();

// Success when every number is a sprite of `table` (the none sentinel -4 counts as present);
// otherwise the failure lists each missing number with the `what` label it came with.
struct SpriteRef {
  int number;
  std::string what;  // e.g. "fighter 3 face"
};
::testing::AssertionResult all_referenced_sprites_exist(const SpriteTable& table,
                                                        const std::vector<SpriteRef>& refs);
::testing::AssertionResult all_referenced_sprites_exist(const std::vector<SpriteRef>& refs);

struct SoundRef {
  int number;
  std::string what;
};
::testing::AssertionResult all_referenced_sounds_exist(const SoundTable& table,
                                                       const std::vector<SoundRef>& refs);
::testing::AssertionResult all_referenced_sounds_exist(const std::vector<SoundRef>& refs);

}  // namespace qv::test
