// The seed items in a fight: what each does at once and over time, the tick frames of the timed
// effects, the raise's amounts and its end, the auras and their online message.
#include <gtest/gtest.h>

#include <vector>

#include "core/fighter/fight_types.h"
#include "core/items/item_types.h"
#include "core/items/seed_items.h"
#include "core/match/match_types.h"
#include "core/save_file.h"
#include "engine/input.h"
#include "online/online_numbers.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"
#include "tests/support/game_fixture.h"
#include "tests/support/neighbour_doubles.h"

namespace qv::test {
namespace {

using namespace obj;

// The empty arena with the player's fighter 1 standing; the item is used "in frame 0", so the
// frame after the use is frame 1.
struct SeedArena {
  // Life starts at 100 and ki at 0, so gains read straight off the totals: 300 after item 1 means
  // it healed 200.
  SeedArena() {
    f.start_arena();
    f.w().create(o_p1_arvel, 500, 540);
    f.g().p1hp = 100;
    f.g().p1ki = 0;
  }
  // Clears the sound history first, so seeds_played() counts only what the latest use caused. No
  // frame runs here, which is why a timed seed has changed nothing yet when this returns.
  void use(int item) {
    f.audio.clear_history();
    scr_item_execute(f.game, item);
  }
  int seeds_played() {
    int n = 0;
    for (const auto& s : f.audio.history()) n += s.sound == snd::sn_seed;
    return n;
  }
  // Frames 1..n after the use at which `value` changed, and the frame `type` was last seen.
  struct Trace {
    std::vector<int> changes;
    int last_seen = 0;
  };
  // Call it straight after use(), or frame 1 is no longer the first frame after the use. The value
  // comes in by reference because it has to be the live field that the game writes to. Choose n
  // beyond the expected end: an object that is still alive makes last_seen equal n, and one that
  // never appeared leaves it at 0.
  Trace trace(const double& value, TypeId type, int n) {
    Trace t;
    for (int frame = 1; frame <= n; ++frame) {
      const double before = value;
      f.run(1);
      if (value != before) t.changes.push_back(frame);
      if (f.w().exists(type)) t.last_seen = frame;
    }
    return t;
  }
  // Declared before the game because members are built in order and destroyed in reverse: the
  // folder exists when the game gets its path and outlasts it.
  TempDir dir;
  HeadlessGame f{dir.path().string()};
};

TEST(SeedItems, InstantSeedsHealOrFillAndAnyOtherNumberOnlyPlaysTheSound) {
  SeedArena a;
  a.use(1);
  EXPECT_DOUBLE_EQ(a.f.g().p1hp, 300);
  a.use(2);
  EXPECT_DOUBLE_EQ(a.f.g().p1hp, 750);
  a.use(3);
  EXPECT_DOUBLE_EQ(a.f.g().p1hp, 1750);
  a.f.g().p1maxki = 400;
  a.use(4);
  EXPECT_DOUBLE_EQ(a.f.g().p1ki, 400);
  EXPECT_EQ(a.seeds_played(), 1);
  // Taken after the four real seeds as the baseline for the unknown numbers. The two frames run
  // below would also show a delayed effect, since the timed seeds first act in frame 1.
  const double hp = a.f.g().p1hp, dmg = a.f.g().p1dmg;
  for (int item : {0, 9, -3}) {
    a.use(item);
    EXPECT_EQ(a.seeds_played(), 1) << item;
  }
  a.f.run(2);
  EXPECT_DOUBLE_EQ(a.f.g().p1hp, hp);
  EXPECT_DOUBLE_EQ(a.f.g().p1dmg, dmg);
  EXPECT_EQ(a.f.w().count(o_semilla_aura), 0) << "no aura for the instant seeds";
}

TEST(SeedItems, RegenerationTicksOnceASecondFromFrameOneAndTheAuraEndsWithItsTime) {
  struct Case {
    int item;
    TypeId object;
    // Ticks are 60 frames apart: item 5 gives six of 100 life (600), item 6 ten of 75 ki (750).
    std::vector<int> ticks;
    double total;
    int object_last, aura_last;
  };
  const Case cases[] = {
      {5, o_semilla_regeneracion_vida, {1, 61, 121, 181, 241, 301}, 600, 360, 359},
      {6,
       o_semilla_regeneracion_energia,
       {1, 61, 121, 181, 241, 301, 361, 421, 481, 541},
       750,
       600,
       599},
  };
  for (const Case& c : cases) {
    SeedArena a;
    a.use(c.item);
    const double& value = c.item == 5 ? a.f.g().p1hp : a.f.g().p1ki;
    const double start = value;
    // 700 frames outlast the longer effect, which ends at 600, so a surplus tick or a lingering
    // object would show.
    SeedArena::Trace t = a.trace(value, c.object, 700);
    EXPECT_EQ(t.changes, c.ticks) << c.item;
    EXPECT_DOUBLE_EQ(value - start, c.total) << c.item;
    EXPECT_EQ(t.last_seen, c.object_last) << "the object ends the frame after, item " << c.item;
    EXPECT_EQ(a.seeds_played(), 1);
  }
  // The aura's own lifetime: 360 frames for item 5, gone in frame 360.
  SeedArena a;
  a.use(5);
  SeedArena::Trace t = a.trace(a.f.g().p1hp, o_semilla_aura, 400);
  EXPECT_EQ(t.last_seen, 359);
}

TEST(SeedItems, RaisesAreComputedFromTheBaseOfTheMoment) {
  struct Row {
    double base, raise;
  };
  // Roughly half the base in whole numbers, but exact halves do not all go the same way: 27 (13.5)
  // gives 14, while 29 (14.5) also gives 14 and 31 (15.5) gives 16. Each row therefore pins its
  // own value.
  const Row strength[] = {{27, 14}, {28, 14}, {29, 14}, {30, 15}, {31, 16},
                          {32, 16}, {33, 17}, {34, 17}, {35, 18}, {36, 18}};
  for (const Row& r : strength) EXPECT_DOUBLE_EQ(strength_raise(r.base), r.raise) << r.base;
  for (double base = 54; base <= 72; ++base) EXPECT_DOUBLE_EQ(sacrifice_raise(base), 2 * base);
  EXPECT_DOUBLE_EQ(sacrifice_loss(2400), 600);
  EXPECT_DOUBLE_EQ(sacrifice_loss(1700), 425);
  EXPECT_DOUBLE_EQ(sacrifice_loss(1850), 463) << "an exact half rounds up";
}

TEST(SeedItems, StrengthRaisesTheDamageFromFrameOneToFrameNineHundred) {
  SeedArena a;
  a.f.g().p1dmg = 30;
  a.use(7);
  EXPECT_DOUBLE_EQ(a.f.g().p1dmg, 30) << "frame 0";
  SeedArena::Trace t = a.trace(a.f.g().p1dmg, o_semilla_aumentar_fuerza, 1000);
  // Exactly two changes: up by 15 to 45 in frame 1 and back to 30 in frame 901, the frame after
  // the object was last seen.
  EXPECT_EQ(t.changes, (std::vector<int>{1, 901}));
  EXPECT_EQ(t.last_seen, 900);
  EXPECT_DOUBLE_EQ(a.f.g().p1dmg, 30);
}

TEST(SeedItems, SacrificeDoublesTheDamageAndTakesAQuarterOfTheLifeAtFrameThreeHundred) {
  SeedArena a;
  a.f.g().p1dmg = 35;
  // Maximum and current life differ on purpose: a quarter of the maximum is 600 and leaves 1400,
  // while a quarter of the current 2000 would leave 1500.
  a.f.g().p1maxhp = 2400;
  a.f.g().p1hp = 2000;
  a.use(8);
  std::vector<int> life_changes;
  for (int frame = 1; frame <= 320; ++frame) {
    const double hp = a.f.g().p1hp;
    a.f.run(1);
    if (a.f.g().p1hp != hp) life_changes.push_back(frame);
    if (frame == 1 || frame == 300) {
      // The raise of twice the base comes on top of it: 35 + 70 = 105. It still holds in frame
      // 300, when the life is taken, and is gone one frame later.
      EXPECT_DOUBLE_EQ(a.f.g().p1dmg, 105) << frame;
    }
    if (frame == 301) {
      EXPECT_DOUBLE_EQ(a.f.g().p1dmg, 35);
    }
    if (frame == 299 || frame == 300) {
      EXPECT_EQ(a.f.w().count(o_semilla_aura), frame == 299 ? 1 : 0) << frame;
    }
  }
  EXPECT_EQ(life_changes, std::vector<int>{300});
  EXPECT_DOUBLE_EQ(a.f.g().p1hp, 1400);
}

TEST(SeedItems, ARaiseTakesBackOnlyWhatIsStillThereAndEndsWithItsRoom) {
  {  // a form change during the raise writes its own base, which the end keeps
    SeedArena a;
    a.f.g().p1dmg = 30;
    a.use(7);
    a.f.run(10);
    a.f.g().p1obj = o_p1_korlin;
    a.f.g().p1dmg = 40;  // the new form's base
    // Together with the 10 frames above this passes frame 901, where the raise ends. Taking the 15
    // back regardless would leave 25.
    a.f.run(900);
    EXPECT_DOUBLE_EQ(a.f.g().p1dmg, 40);
  }
  {  // the room ends with the raise running: taken back
    SeedArena a;
    a.f.g().p1dmg = 30;
    a.use(7);
    a.f.run(10);
    ASSERT_DOUBLE_EQ(a.f.g().p1dmg, 45);
    a.f.w().restart_room();
    a.f.run(1);
    EXPECT_DOUBLE_EQ(a.f.g().p1dmg, 30);
  }
}

TEST(SeedItems, TheTimedSeedsReportTheirAuraOnlineOnceInFrameOne) {
  struct Case {
    int item;
    SpriteId aura;
    // The aura's length at 60 frames a second: 6 stands for the 360 frames of item 5.
    std::uint8_t seconds;
  };
  const Case cases[] = {{5, spr::s_semilla_aura_roja, 6},
                        {6, spr::s_semilla_aura_azul, 10},
                        {7, spr::s_semilla_aura_amarilla, 15},
                        {8, spr::s_semilla_aura_violeta, 5}};
  for (const Case& c : cases) {
    SeedArena a;
    RecordingLink link;
    link.open = false;  // the ping watchdog does not hold it back
    a.f.neighbours().server.attach(link);
    a.use(c.item);
    EXPECT_TRUE(link.sent.empty());
    a.f.run(1);
    ASSERT_EQ(link.sent.size(), 1u) << c.item;
    // The sprite number travels as two bytes, low one first: a sprite numbered 300 would go out as
    // 44, 1.
    const std::vector<std::uint8_t> want{11, static_cast<std::uint8_t>(c.aura & 0xff),
                                         static_cast<std::uint8_t>(c.aura >> 8), c.seconds};
    EXPECT_EQ(link.sent[0], want) << c.item;
    a.f.run(30);
    EXPECT_EQ(link.sent.size(), 1u);
    // The link is declared after the arena and so is destroyed first; detaching keeps the server
    // from staying attached to a dead link.
    a.f.neighbours().server.detach(link);
  }
  SeedArena a;
  RecordingLink link;
  a.f.neighbours().server.attach(link);
  for (int item = 1; item <= 4; ++item) a.use(item);
  a.f.run(2);
  EXPECT_TRUE(link.sent.empty()) << "the instant seeds send nothing";
  a.f.w().create(o_event, 0, 0);
  a.use(5);
  a.f.run(2);
  for (const auto& m : link.sent)  // the event asks for its boss record; no seed aura goes out
    EXPECT_NE(m.at(0), 11) << "nor the boss event";
  a.f.neighbours().server.detach(link);
}

TEST(SeedItems, TheAuraFollowsThePlayersFighter) {
  SeedArena a;
  a.use(6);
  a.f.run(1);
  const auto drawn_at = [&](SpriteId s) {
    std::vector<std::pair<double, double>> at;
    for (const DrawCall& d : a.f.renderer.calls())
      if (d.sprite == s) at.emplace_back(d.x, d.y);
    return at;
  };
  EXPECT_EQ(drawn_at(spr::s_semilla_aura_azul),
            (std::vector<std::pair<double, double>>{{500, 540}}));
  a.f.w().destroy(*a.f.w().first(o_parent_p1));
  a.f.run(1);
  EXPECT_TRUE(drawn_at(spr::s_semilla_aura_azul).empty()) << "no fighter, no aura drawn";
  // The partner's aura, as the client makes it, keeps to the computer side's fighter alike.
  Instance* partner = a.f.w().create(o_semilla_aura_pc, 0, 0);
  partner->sprite_index = spr::s_semilla_aura_roja;
  partner->set_timer(0, 600);
  a.f.run(1);
  EXPECT_TRUE(drawn_at(spr::s_semilla_aura_roja).empty()) << "no computer side, no aura";
  a.f.w().create(o_pc_arvel, 700, 540);
  a.f.run(1);
  EXPECT_EQ(drawn_at(spr::s_semilla_aura_roja),
            (std::vector<std::pair<double, double>>{{700, 540}}));
  a.f.w().destroy(*a.f.w().first(o_parent_pc));
  a.f.run(1);
  EXPECT_TRUE(drawn_at(spr::s_semilla_aura_roja).empty()) << "not where the fighter last stood";
}

TEST(SeedItems, TheEKeyInAFightUsesTheSeedOnceAndWritesTheStock) {
  TempDir dir;
  HeadlessGame f(dir.path().string());
  f.start_fight("rm_map_1");
  f.g().p1inventoryslot = 3;
  f.g().objitem[3] = 2;
  f.run(200);  // past the start banner
  // Item 3 heals 1000 elsewhere, so with 500 missing the result shows the heal stopping at the
  // maximum.
  f.g().p1hp = f.g().p1maxhp - 500;
  f.w().input().key_event(key::kE, true);
  f.run(1);
  // The release gets its own frame, so the later E is a fresh press and not a held key.
  f.w().input().key_event(key::kE, false);
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().p1hp, f.g().p1maxhp) << "500 missing heals 500";
  EXPECT_DOUBLE_EQ(f.g().objitem[3], 1);
  // The fallback of -1 keeps a missing entry from passing as a stock of 1.
  EXPECT_DOUBLE_EQ(SaveAccess(f.game).read(save::objitems(3), -1), 1);
  // Life is low and one seed is left, so neither full life nor an empty stock can explain why the
  // second press does nothing.
  f.g().p1hp = 500;
  f.w().input().key_event(key::kE, true);
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().p1hp, 500) << "a second E in the same fight";
  EXPECT_DOUBLE_EQ(f.g().objitem[3], 1);
}

}  // namespace
}  // namespace qv::test
