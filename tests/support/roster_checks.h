// The two checks every built fighter's chain goes through: its whole chain on each side frame by
// frame against a timeline, and each step against a standing (or flying) opponent: damage, stun,
// knock-back and effect.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_step.h"
#include "tests/support/chain_watcher.h"
#include "tests/support/game_fixture.h"

namespace qv::test {

inline constexpr double kRosterFloor = 540;

// How each side's main object faces once the chain is over, where a case checks it: as the
// chain began (the player right, the computer left), or turned about.
enum class EndFacing { Unchecked, AsBegan, Turned };

struct ChainCase {
  int fighter;
  const char* stem;
  // The player's timeline with "#k" for the k-th step's object and "main" for the main object.
  Timeline timeline;
  // The computer's where it differs; none: the player's.
  std::optional<Timeline> computer = std::nullopt;
  EndFacing ends = EndFacing::Unchecked;
};
inline void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.stem;
}

// Names the objects of the side: "#2" becomes o_p1_<stem>_combo2, "main" o_p1_<stem>.
inline Timeline on_side(const ChainCase& c, Side side) {
  const std::string prefix(side_rules(side).prefix);
  Timeline t = side == Side::Computer && c.computer ? *c.computer : c.timeline;
  for (Event& e : t) {
    if (e.what == "main") e.what = prefix + c.stem;
    if (e.what.starts_with("#")) e.what = prefix + c.stem + "_combo" + e.what.substr(1);
  }
  return t;
}

// `count` dash strikes from step `first` on, the first created at frame `at`, each dashing at
// its frame 1, opening its window at `window` and handing over after `length` frames.
inline Timeline dashes(int first, int count, int at, int length, int window = 5) {
  Timeline t;
  for (int k = 0; k < count; ++k) {
    const int s = at + k * length;
    t.push_back({s, "#" + std::to_string(first + k)});
    t.push_back({s + 1, "dash"});
    t.push_back({s + window, "window"});
  }
  return t;
}
inline Timeline then(Timeline a, const Timeline& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The player asks for the next step in every other frame; the computer's steps are spent in
// every frame by the watcher, as if each had landed, so both run the whole chain. Gives the
// facing the side's main object has after the chain, per side.
inline std::vector<double> expect_whole_chain(const ChainCase& c) {
  std::vector<double> facings;
  for (Side side : kSides) {
    HeadlessGame f;
    f.start_arena();
    scr_fighter_stats(f.game, c.fighter, side);
    // As once an intro has played: the chain ends in the main object.
    side_record(f.g(), side).obj = obj::main_object(c.fighter, side);
    // Each side starts 500 px from its own edge of the 1,600 px arena, facing the other.
    const bool player = side == Side::Player;
    Instance* first =
        f.w().create(obj::combo_object(c.fighter, side, 1), player ? 500 : 1100, kRosterFloor);
    if (!player) first->image_xscale = -1;
    const Timeline want = on_side(c, side);
    const int last = want.back().frame;
    const Timeline got = Watcher(f, side).run(last + 2, [&](int n) {
      // Only while a step with a next one runs: a Z on the main object would start anew.
      auto* now = f.w().behaviour_of<ComboStep>(f.w().first(side_rules(side).parent));
      const bool more = now && now->objnext != kNone;
      f.w().input().key_event(key::kZ, side == Side::Player && more && n % 2 == 0);
    });
    EXPECT_EQ(got, want) << c.stem << " side " << side_number(side);
    facings.push_back(f.w().first(side_rules(side).parent)->image_xscale);
  }
  return facings;
}

// One step against a fighter 1 of the other side, `ahead` px along the step's facing and `up` px
// above the floor (flying there); a shot's blast leaves from the step, so its opponent stands on
// the step.
struct HitCase {
  int step;
  double ahead;
  double damage;       // life lost by the first hit
  int stun;            // the hurt state's frames
  double h, v;         // the hurt state's speeds, h along the attacker's facing at the hit
  bool heavy;          // the heavy impact effect, else the hit spark or a blast
  bool turns = false;  // the step turns about before it strikes
  double up = 0;
  int pc_stun = -1;  // the computer side's stun where it differs
};

struct FighterHits {
  int fighter;
  std::vector<HitCase> steps;
};
inline void PrintTo(const FighterHits& c, std::ostream* os) {
  *os << "fighter " << c.fighter;
}

inline void expect_hits(const FighterHits& fighter) {
  for (Side side : kSides) {
    for (const HitCase& c : fighter.steps) {
      HeadlessGame f;
      f.start_arena();
      scr_fighter_stats(f.game, fighter.fighter, side);
      f.g().pcdifficulty = 0;  // no level plays: a computer opponent stands
      const Side foe_side = other_side(side);
      const double facing = side == Side::Player ? 1 : -1;
      const double x = side == Side::Player ? 400 : 1200;
      Instance* foe =
          f.w().create(obj::main_object(1, foe_side), x + facing * c.ahead, kRosterFloor - c.up);
      foe->image_xscale = -facing;
      if (c.up > 0) f.w().behaviour_of<FighterState>(foe)->fly = 1;
      Instance* step =
          f.w().create(obj::combo_object(fighter.fighter, side, c.step), x, kRosterFloor);
      step->image_xscale = facing;
      const double life = side_record(f.g(), foe_side).hp;
      const TypeId hurt = side_rules(foe_side).hurt;
      const std::string what = "fighter " + std::to_string(fighter.fighter) + " side " +
                               std::to_string(side_number(side)) + " step " +
                               std::to_string(c.step);
      int heavy = 0;
      Instance* h = nullptr;
      for (int n = 0; n < 80 && !h; ++n) {
        f.run(1);
        heavy += f.w().count(obj::o_ef_punch2);
        Instance* now = f.w().first(side_rules(foe_side).parent);
        if (now && now->type == hurt) h = now;
      }
      ASSERT_NE(h, nullptr) << what << ": no hit";
      EXPECT_DOUBLE_EQ(life - side_record(f.g(), foe_side).hp, c.damage) << what;
      EXPECT_EQ(h->timer(0), side == Side::Computer && c.pc_stun >= 0 ? c.pc_stun : c.stun) << what;
      const double along = c.turns ? -facing : facing;
      EXPECT_DOUBLE_EQ(h->hspeed(), along * c.h) << what;
      EXPECT_DOUBLE_EQ(h->vspeed(), c.v) << what;
      EXPECT_EQ(heavy > 0, c.heavy) << what;
    }
  }
}

}  // namespace qv::test
