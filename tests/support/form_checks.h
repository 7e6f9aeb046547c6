// The two checks every line of forms goes through: one form change on one side from a given
// energy (the form and energy after, the facing and the lightning overlay), and a long fight
// against the level-3 computer with one state object a side in every frame.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>

#include "app/fight_launch.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/main_object.h"
#include "qv_sprite_ids.h"
#include "tests/support/game_fixture.h"

namespace qv::test {

inline constexpr int kFull = -2;   // energy: the side's maximum - 2
inline constexpr int kShort = -3;  // the maximum - 3
inline constexpr int kSame = -1;   // energy after: as before

enum class Press { Q, W, KiKey };

struct EdgeCase {
  int from;
  Side side;
  Press press;
  int energy;  // absolute, or kFull / kShort
  int to;      // the form afterwards
  int after;   // energy afterwards, or kSame
};
inline void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.from << (c.side == Side::Player ? " p1 " : " pc ") << static_cast<int>(c.press);
}
// A case in test names: "6_p1_Q_full" (from, side, key, energy).
inline std::string edge_case_name(const ::testing::TestParamInfo<EdgeCase>& info) {
  const EdgeCase& c = info.param;
  const char* press = c.press == Press::Q ? "Q" : c.press == Press::W ? "W" : "KiKey";
  const std::string energy = c.energy == kFull    ? "full"
                             : c.energy == kShort ? "short"
                                                  : std::to_string(c.energy);
  return std::to_string(c.from) + (c.side == Side::Player ? "_p1_" : "_pc_") + press + "_" + energy;
}

// The lightning overlay each fighter's forms show; every fighter not listed shows none.
struct FighterLightning {
  int fighter;
  SpriteId overlay;
};
// clang-format off
inline constexpr FighterLightning kLightning[] = {
//  fighter  overlay
    { 2,     spr::s_ef_rayos_rojo},
    {10,     spr::s_ef_rayos_amarillo},
    {13,     spr::s_ef_rayos_rosa},
    {16,     spr::s_ef_rayos_blanco},
    {25,     spr::s_ef_rayos_azul},
    {26,     spr::s_ef_rayos_amarillo},
    {32,     spr::s_ef_rayos_amarillo},
    {34,     spr::s_ef_rayos_azul},
    {35,     spr::s_ef_rayos_azul},
    {37,     spr::s_ef_rayos_rojo},
    {40,     spr::s_ef_rayos_verde},
    {42,     spr::s_ef_rayos_azul},
    {43,     spr::s_ef_rayos_amarillo},
};
// clang-format on
inline SpriteId lightning_of(int fighter) {
  for (const FighterLightning& l : kLightning) {
    if (l.fighter == fighter) return l.overlay;
  }
  return kNone;
}

// The edge's form, energy and facing afterwards, and the overlay the new form shows.
inline void expect_form_edge(const EdgeCase& c) {
  const SpriteId lightning = lightning_of(c.to);
  HeadlessGame f;
  f.start_arena();
  f.g().pcdifficulty = 0;  // no level plays: the computer's charge key stays as set here
  scr_fighter_stats(f.game, c.from, c.side);
  Instance* me = f.w().create(obj::main_object(c.from, c.side), 600, 540);
  me->image_xscale = -1;
  f.run(1);
  SideRecord record = side_record(f.g(), c.side);
  const double energy = c.energy >= 0 ? c.energy : record.maxki + c.energy;
  record.ki = energy;
  if (c.press == Press::KiKey) {
    f.w().behaviour_of<MainObject>(me)->kikey = 1;
    f.run(1);
  } else {
    const int k = c.press == Press::Q ? key::kQ : key::kW;
    f.w().input().key_event(k, true);
    f.run(1);
    f.w().input().key_event(k, false);
  }
  const SideRules& rules = side_rules(c.side);
  Instance* now = f.w().first(rules.parent);
  ASSERT_NE(now, nullptr);
  const TypeId want = obj::main_object(c.to, c.side);
  EXPECT_EQ(now->type, want);
  EXPECT_EQ(side_record(f.g(), c.side).obj, want) << "every way back leads to the new form";
  EXPECT_EQ(side_record(f.g(), c.side).ki, c.after == kSame ? energy : c.after);
  EXPECT_DOUBLE_EQ(now->image_xscale, -1) << "facing kept";
  Instance* overlay = f.w().first(rules.lightning);
  EXPECT_EQ(f.w().count(rules.lightning), lightning == kNone ? 0 : 1);
  if (overlay && lightning != kNone) {
    EXPECT_EQ(overlay->sprite_index, lightning);
  }
}

// Fighter `player` against fighter `computer` for `frames` frames of a map room, the computer at
// level 3, the player walking, jumping, punching, shooting and changing form in a fixed
// pattern: never two state objects of a side, never none. Life is topped up before a knock-out,
// so every form and the computer's changes of form get their turn.
inline void expect_one_state_object_a_side(int player, int computer, int frames) {
  constexpr int kKeys[] = {key::kRight, key::kZ, key::kLeft, key::kUp,
                           key::kX,     key::kZ, key::kQ,    key::kW};
  HeadlessGame f;
  f.start();
  ASSERT_TRUE(launch_fight(f.game, FightRequest{player, computer, "rm_map_2", 3}));
  int held = -1;
  for (int n = 0; n < frames; ++n) {
    if (n % 9 == 0) {
      if (held >= 0) f.w().input().key_event(held, false);
      held = kKeys[(n / 9) % std::size(kKeys)];
      f.w().input().key_event(held, true);
    }
    f.run(1);
    ASSERT_EQ(f.room(), "rm_map_2") << "frame " << n;
    for (Side side : kSides) {
      SideRecord r = side_record(f.g(), side);
      if (r.hp < r.maxhp / 4) r.hp = r.maxhp;
    }
    ASSERT_EQ(f.w().count(obj::o_parent_p1), 1) << "frame " << n;
    ASSERT_EQ(f.w().count(obj::o_parent_pc), 1) << "frame " << n;
  }
}

// Fighter `fighter` on both sides for 5,000 frames.
inline void expect_one_state_object_a_side(int fighter) {
  expect_one_state_object_a_side(fighter, fighter, 5000);
}

}  // namespace qv::test
