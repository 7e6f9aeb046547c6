/*
 * Looks up every number that game data refers to in a sprite or sound table and gathers the absent
 * ones into a single test failure. The overloads without a table use the manifests of the data
 * folder, and all of them end in one shared template.
 */
#include "tests/support/manifest_check.h"

#include "engine/types.h"

namespace qv::test {

const SpriteTable& manifest_sprites() {
  // Loaded on the first call and kept for the rest of the process; later calls return the same
  // table.
  static const SpriteTable t = [] {
    SpriteTable s;
    s.load_tsv(std::string(QV_DATA_DIR) + "/sprites.tsv");
    return s;
  }();
  return t;
}

const SoundTable& manifest_sounds() {
  static const SoundTable t = [] {
    SoundTable s;
    s.load_tsv(std::string(QV_DATA_DIR) + "/sounds.tsv");
    return s;
  }();
  return t;
}

namespace {

template <typename Table, typename Ref>
::testing::AssertionResult check(const Table& table, const std::vector<Ref>& refs,
                                 const char* kind) {
  std::string missing;
  for (const Ref& r : refs) {
    // An empty list, or one holding nothing but kNone, passes.
    if (r.number == kNone || table.find(r.number)) continue;
    // Carries on past the first miss: an absent sprite 7 labelled "fighter 3 face" adds the line
    // "sprite 7 (fighter 3 face)".
    missing += "\n  " + std::string(kind) + " " + std::to_string(r.number) + " (" + r.what + ")";
  }
  if (missing.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not in the manifest:" << missing;
}

}  // namespace

::testing::AssertionResult all_referenced_sprites_exist(const SpriteTable& table,
                                                        const std::vector<SpriteRef>& refs) {
  return check(table, refs, "sprite");
}
::testing::AssertionResult all_referenced_sprites_exist(const std::vector<SpriteRef>& refs) {
  return all_referenced_sprites_exist(manifest_sprites(), refs);
}
::testing::AssertionResult all_referenced_sounds_exist(const SoundTable& table,
                                                       const std::vector<SoundRef>& refs) {
  return check(table, refs, "sound");
}
::testing::AssertionResult all_referenced_sounds_exist(const std::vector<SoundRef>& refs) {
  return all_referenced_sounds_exist(manifest_sounds(), refs);
}

}  // namespace qv::test
