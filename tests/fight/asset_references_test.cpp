// Every sprite and sound number that the game's registered data names is in the manifests.
#include <gtest/gtest.h>

#include "qv_sound_ids.h"
#include "tests/support/game_fixture.h"
#include "tests/support/manifest_check.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

TEST(AssetReferences, ObjectTypesAndRoomsNameOnlyManifestSprites) {
  // Declared before the game so that the directory is removed only after the game is destroyed.
  TempDir dir;
  HeadlessGame h(dir.path().string());
  std::vector<SpriteRef> refs;
  for (const ObjectType& t : h.types().all()) {
    // A negative number means no picture, so only numbers from 0 up are looked for in the
    // manifest.
    if (t.sprite >= 0) refs.push_back({t.sprite, t.name + " sprite"});
    if (t.mask >= 0) refs.push_back({t.mask, t.name + " mask"});
  }
  // Rooms are numbered from 0 without gaps, so find() has a room for each number below size().
  for (std::size_t r = 0; r < h.rooms().size(); ++r) {
    const RoomDef& room = *h.rooms().find(static_cast<RoomId>(r));
    if (room.background.sprite >= 0)
      refs.push_back({room.background.sprite, room.name + " background"});
    for (const RoomInstance& ri : room.instances) {
      for (const CreationValue& v : ri.values) {
        if (v.name == "sprite_index") {
          // The value must hold a double, as std::get throws for a text; the label tells which
          // room a missing sprite came from.
          refs.push_back({static_cast<int>(std::get<double>(v.value)), room.name + " instance"});
        }
      }
    }
  }
  // Guards against an empty pass: with nothing collected, the check below would have nothing to
  // refuse.
  EXPECT_GT(refs.size(), 10u);
  EXPECT_TRUE(all_referenced_sprites_exist(h.sprites(), refs));
}

TEST(AssetReferences, TheFightsSoundsAreInTheManifest) {
  // The punches are three consecutive numbers counted from sn_punch_1, so each is listed by its
  // offset, 0 to 2, and inserting another sound between them would break that.
  EXPECT_TRUE(all_referenced_sounds_exist({{snd::sn_tp, "sn_tp"},
                                           {snd::sn_teleport, "sn_teleport"},
                                           {snd::sn_punch_1, "punch 1"},
                                           {snd::sn_punch_1 + 1, "punch 2"},
                                           {snd::sn_punch_1 + 2, "punch 3"},
                                           {snd::sn_bola_explosion, "sn_bola_explosion"},
                                           {snd::sn_skill_explosion, "sn_skill_explosion"},
                                           {snd::sn_charge_ki_2, "sn_charge_ki_2"},
                                           {snd::sn_map_1, "map 1 music"},
                                           {snd::sn_map_2, "map 2 music"},
                                           {snd::sn_map_3, "map 3 music"}}));
}

}  // namespace
}  // namespace qv::test
