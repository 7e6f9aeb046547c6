// The family's own rules: hand-over, hurt state, escape, blasts, transforms, a long fight.
#include <gtest/gtest.h>

#include "core/fighter/fight_types.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"
#include "tests/support/files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/fighter/hurt_state.h"
#include "core/fighter/main_object.h"
#include "core/fighter/projectile.h"
#include "tests/support/energy_objects.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

TEST(HandOver, ToNothingOrAnUnbuiltTypeKeepsTheCurrentObject) {
  HeadlessGame f;
  f.unbuild(obj::o_p1_korlin);
  f.start_arena();
  // One fighter object serves all four calls below: a refused hand-over returns null and leaves it
  // alive, so the next call can still be made on it.
  Instance* p = f.w().create(obj::o_p1_arvel, 500, 540);
  auto* s = f.w().behaviour_of<MainObject>(p);
  EXPECT_EQ(s->hand_over(kNone), nullptr);
  EXPECT_EQ(s->hand_over(obj::o_p1_korlin), nullptr);
  EXPECT_TRUE(p->alive);
  Instance* hurt = s->hand_over(obj::o_p1_hurt);
  ASSERT_NE(hurt, nullptr);
  EXPECT_FALSE(p->alive);
  // The old state has already given way, so even a valid target now returns null. The count of 1
  // below shows that the hurt state took its place and the dead object no longer counts.
  EXPECT_EQ(s->hand_over(obj::o_p1_hurtblocktp), nullptr) << "one hand-over only";
  EXPECT_EQ(f.w().count(obj::o_parent_p1), 1);
}

TEST(HandOver, IdsAreNeverReused) {
  HeadlessGame f;
  f.start_arena();
  Instance* p = f.w().create(obj::o_p1_arvel, 500, 540);
  // The id is copied before the hand-over, because the old instance must not be read once the
  // frame has run. After that it can only be looked up by id.
  InstanceId old = p->id;
  Instance* next = f.w().behaviour_of<MainObject>(p)->hand_over(obj::o_p1_hurt);
  f.run(1);
  EXPECT_GT(next->id, old);
  EXPECT_EQ(f.w().find(old), nullptr);
}

TEST(HurtState, AStunOfZeroOrLessStillEndsAfterOneFrame) {
  HeadlessGame f;
  f.start_arena();
  Instance* p = f.w().create(obj::o_p1_arvel, 500, 540);
  auto* s = f.w().behaviour_of<FighterState>(p);
  // The stun of -3 is raised to 1, as the timer check shows. The single frame below then runs it
  // out and brings the main object back.
  Instance* hurt = HitRules::become_hurt(*s, HurtRequest{500, 538, 0, 0, -3, false});
  ASSERT_NE(hurt, nullptr);
  EXPECT_EQ(hurt->timer(0), 1);
  f.run(1);
  EXPECT_EQ(f.w().count(obj::o_p1_hurt), 0);
  EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::o_p1_arvel);
}

TEST(HurtState, FacesAgainstItsMotionAndTheEscapeTeleportsBackTowardsTheAttacker) {
  HeadlessGame f;
  f.start_arena();
  Instance* hurt = f.w().create(obj::o_p1_hurt, 500, 540);
  hurt->sprite_index = spr::s_arvel_hurt;
  // Moving left at 4 turns the sprite to face right, an image_xscale of 1. The escape goes the way
  // the sprite faces, so it lands to the right.
  hurt->set_motion(-4, 0);
  hurt->set_timer(0, 30);
  f.run(1);
  EXPECT_DOUBLE_EQ(hurt->image_xscale, 1);
  // Read after the first frame, since the motion has already moved the hurt state. The teleport
  // must land exactly 80 from here.
  const double x = hurt->x;
  f.w().input().key_event(key::kA, true);
  f.run(1);
  Instance* tp = f.w().first(obj::o_parent_p1);
  ASSERT_EQ(tp->type, obj::o_p1_hurtblocktp);
  EXPECT_DOUBLE_EQ(tp->x, x + 80);
  EXPECT_EQ(tp->sprite_index, spr::s_player_teleport);
  f.w().input().key_event(key::kA, false);
  f.run(5);
  EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::o_p1_arvel);
}

TEST(HurtState, EscapeAtTheLeftEdgeStillRisesAndPlaysTheSound) {
  HeadlessGame f;
  f.start_arena();
  Instance* hurt = f.w().create(obj::o_p1_hurt, 40, 500);
  hurt->sprite_index = spr::s_arvel_hurt;
  // Facing left at x 40, a full escape of 80 would end at -40, so x stays at 40 while y still
  // rises by 5, from 500 to 495.
  hurt->image_xscale = -1;
  hurt->set_timer(0, 30);
  // Called directly and with no frame run, so the position checked is the one the escape itself
  // sets.
  f.w().behaviour_of<HurtState>(hurt)->escape();
  Instance* tp = f.w().first(obj::o_parent_p1);
  EXPECT_DOUBLE_EQ(tp->x, 40);
  EXPECT_DOUBLE_EQ(tp->y, 495);
  bool teleport_sound = false;
  for (const auto& s : f.audio.history()) teleport_sound |= s.sound == snd::sn_teleport;
  EXPECT_TRUE(teleport_sound);
}

TEST(Blast, HitOnAnIdleMainObjectStunsFourFramesAndABlockDeflectsIt) {
  HeadlessGame f;
  f.start_arena();
  Instance* p = f.w().create(obj::o_p1_arvel, 500, 540);
  Instance* b = standing_blast(f, obj::o_pc_bola, 500, 520);
  const double hp = f.g().p1hp;
  const InstanceId blast_id = b->id, main_id = p->id;  // freed at the end of the frame
  f.run(1);
  EXPECT_EQ(f.w().find(blast_id), nullptr);
  EXPECT_DOUBLE_EQ(f.g().p1hp, hp - 16);
  Instance* hurt = f.w().first(obj::o_p1_hurt);
  ASSERT_NE(hurt, nullptr);
  // The stun is the victim's timer 0 plus 5, so 4 means that an idle main object's timer counts as
  // -1.
  EXPECT_EQ(hurt->timer(0), 4);
  EXPECT_EQ(f.w().find(main_id), nullptr);

  // Five frames outlast the stun of 4. The fighter that comes back is a new instance, so it is
  // fetched again instead of reusing the first pointer.
  f.run(5);
  Instance* again = f.w().first(obj::o_parent_p1);
  ASSERT_EQ(again->type, obj::o_p1_arvel);
  f.w().behaviour_of<MainObject>(again)->block = 1;
  Instance* b2 = f.w().create(obj::o_pc_bola, again->x, 520);
  auto* blast = f.w().behaviour_of<BlastState>(b2);
  blast->dmg = 16;
  blast->spd = 15;
  f.run(1);
  // A blocked blast lives on with its damage set to 0, unlike the first one, which was gone after
  // its hit.
  EXPECT_TRUE(b2->alive);
  EXPECT_DOUBLE_EQ(blast->dmg, 0);
  EXPECT_EQ(again->type, obj::o_p1_arvel);
}

// A blast's stun is the victim's own timer 0 + 5: a hurt state holding 30 at the contact gets
// 35; a main object hit in the air hangs where it was for its 4 frames, without falling.
TEST(Blast, TheStunBuildsOnTheVictimsTimerAndTheHurtStateHangsInTheAir) {
  HeadlessGame f;
  f.start_arena();
  Instance* hurt = f.w().create(obj::o_p1_hurt, 500, 540);
  hurt->sprite_index = spr::s_arvel_hurt;
  hurt->mask_index = spr::s_arvel_stand;
  // Set to 32 because the timer ticks twice before the contact, once in each frame: 32, 31, 30.
  // The hit then gives 30 + 5 = 35.
  hurt->set_timer(0, 32);
  f.run(1);  // 30 left when the next frame's collisions run
  standing_blast(f, obj::o_pc_bola, 500, 520);
  // The hit replaces one hurt state with another of the same type, so only the id can tell them
  // apart.
  const InstanceId old = hurt->id;
  f.run(1);
  Instance* again = f.w().first(obj::o_p1_hurt);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->id, old);
  EXPECT_EQ(again->timer(0), 35);

  // The second case uses the computer's side, high in the air and far from the first pair, so the
  // two contacts can't mix.
  Instance* pc = f.w().create(obj::o_pc_arvel, 1000, 300);
  Instance* pb = f.w().create(obj::o_p1_bola, 1000, 280);
  f.w().behaviour_of<BlastState>(pb)->dmg = 16;
  f.w().behaviour_of<BlastState>(pb)->spd = 15;
  const double y = pc->y + 0.5;  // its one frame of gravity before the contact
  f.run(1);
  Instance* reel = f.w().first(obj::o_pc_hurt);
  ASSERT_NE(reel, nullptr);
  EXPECT_EQ(reel->timer(0), 4);
  // Only three of the four stun frames are checked here. The fourth ends the stun and replaces
  // this object, so it is run after the loop.
  for (int n = 0; n < 3; ++n) {
    f.run(1);
    ASSERT_TRUE(reel->alive) << n;
    EXPECT_DOUBLE_EQ(reel->y, y) << n;
  }
  f.run(1);
  EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, obj::o_pc_arvel);
}

TEST(BeginStep, ClampsIntoTheRoomButLeavesYOpenBelow) {
  HeadlessGame f;
  f.start_arena();
  Instance* p = f.w().create(obj::o_parent_p1, 3, 2);
  f.run(1);
  EXPECT_DOUBLE_EQ(p->x, 8);
  EXPECT_DOUBLE_EQ(p->y, 8);
  // The right limit keeps the same margin of 8 as the left one: 1599 is pulled back to 1592.
  p->x = 1599;
  f.run(1);
  EXPECT_DOUBLE_EQ(p->x, 1592);
}

TEST(Transform, AnUnbuiltTargetFormDoesNothingAndKeepsTheEnergy) {
  HeadlessGame f;
  f.unbuild(obj::o_p1_korlin);
  f.start_arena();
  Instance* p = f.w().create(obj::o_p1_arvel, 500, 540);
  // With energy full, the missing target form is the only thing left to stop the change.
  f.g().p1ki = f.g().p1maxki;
  f.w().input().key_event(key::kQ, true);  // Q
  f.run(1);
  EXPECT_TRUE(p->alive);
  EXPECT_DOUBLE_EQ(f.g().p1ki, f.g().p1maxki);
  EXPECT_DOUBLE_EQ(f.g().p1obj, obj::o_p1_arvel);
}

TEST(Transform, QAtMaximumMinusTwoChangesFormWhenTheTargetIsBuilt) {
  HeadlessGame f;
  f.start_arena();
  f.g().p1obj = obj::o_p1_arvel;
  // The maximum here is 375, so 372 is one short of the threshold and 373 just reaches it. The
  // first pass changes nothing, and the second reuses its object.
  for (double ki : {372.0, 373.0}) {
    Instance* p = f.w().first(obj::o_parent_p1);
    if (!p) p = f.w().create(obj::o_p1_arvel, 500, 540);
    f.g().p1ki = ki;
    f.w().input().key_event(key::kQ, true);
    f.run(1);
    // The key is released and a frame run, so that the next pass starts with a new press.
    f.w().input().key_event(key::kQ, false);
    f.run(1);
    if (ki == 372) {
      EXPECT_TRUE(p->alive) << "maximum - 3 is not enough";
    } else {
      EXPECT_EQ(f.w().first(obj::o_parent_p1)->type, obj::o_p1_korlin);
      EXPECT_DOUBLE_EQ(f.g().p1ki, 0);
      EXPECT_DOUBLE_EQ(f.g().p1maxhp, f.fighters().row(37)->maxhp) << "fighter 37's record";
    }
  }
}

TEST(LongFight, EveryFrameOneStateObjectPerSideBothOnTheFloor) {
  for (const char* room : {"rm_map_1", "rm_map_2", "rm_map_3", "rm_map_4"}) {
    HeadlessGame f;
    f.start_fight(room);
    f.g().practice = 1;  // the computer stands: nobody leaves the floor
    for (int n = 0; n < 2000; ++n) {
      f.run(1);
      ASSERT_EQ(f.w().count(obj::o_parent_p1), 1) << room << " frame " << n;
      ASSERT_EQ(f.w().count(obj::o_parent_pc), 1) << room << " frame " << n;
      for (TypeId side : {obj::o_parent_p1, obj::o_parent_pc}) {
        Instance* i = f.w().first(side);
        // The two checks work as a pair: no room one pixel lower means the fighter stands on
        // something, and room at its own position means it isn't sunk into it.
        ASSERT_FALSE(f.w().place_free(*i, i->x, i->y + 1)) << room << " frame " << n;
        ASSERT_TRUE(f.w().place_free(*i, i->x, i->y)) << room << " frame " << n;
      }
    }
  }
}

TEST(LongFight, TheGameBinaryRunsAFightInEachMapRoom) {
  // The environment variable overrides the path of the binary; without it the build's own
  // directory is used.
  const char* bin = std::getenv("QV_GAME_BIN");
  std::string game = bin ? bin : std::string(QV_TEST_BIN_DIR) + "/quarvex";
  const TempDir tmp;
  const std::filesystem::path& dir = tmp.path();
  for (const char* room : {"rm_map_1", "rm_map_2", "rm_map_3", "rm_map_4"}) {
    std::string dump = (dir / (std::string(room) + ".json")).string();
    std::string cmd = game + " --headless --fight 1:1:" + room +
                      ":practice --frames 2000 --save-dir " + dir.string() + " --dump " + dump;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string json = read_file(dump);
    // This is a plain text search, so it relies on the dump having no space after the colon.
    EXPECT_NE(json.find(std::string("\"room\":\"") + room + "\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"object\":\"o_p1_arvel\""), std::string::npos);
    EXPECT_NE(json.find("\"object\":\"o_pc_arvel\""), std::string::npos);
  }
  // An unknown room must make the program exit with a non-zero status. Its error output is
  // expected here and thrown away.
  std::string bad = game + " --headless --fight 1:1:rm_nowhere --frames 5 --save-dir " +
                    dir.string() + " 2>/dev/null";
  EXPECT_NE(std::system(bad.c_str()), 0);
}

}  // namespace
}  // namespace qv::test
