// Each new fighter's whole chain on each side, frame by frame, and what each of its steps does
// to a standing opponent: damage, stun, knock-back and effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fighter/combo_step.h"
#include "tests/support/chain_watcher.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

constexpr double kFloor = 540;

struct ChainCase {
  int fighter;
  const char* stem;
  // The player's timeline with "#k" for the k-th step's object and "main" for the main object.
  Timeline timeline;
};
void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.stem;
}

// Names the objects of the side: "#2" becomes o_p1_<stem>_combo2, "main" o_p1_<stem>.
Timeline on_side(const ChainCase& c, Side side) {
  const std::string prefix(side_rules(side).prefix);
  Timeline t = c.timeline;
  for (Event& e : t) {
    if (e.what == "main") e.what = prefix + c.stem;
    if (e.what.starts_with("#")) e.what = prefix + c.stem + "_combo" + e.what.substr(1);
  }
  return t;
}

class WholeChain : public ::testing::TestWithParam<ChainCase> {};

// The player asks for the next step in every other frame; the computer's steps are spent in
// every frame by the watcher, as if each had landed, so both run the whole chain.
TEST_P(WholeChain, RunsOnTheFramesOfItsRowsOnBothSides) {
  const ChainCase& c = GetParam();
  for (Side side : kSides) {
    HeadlessGame f;
    f.start_arena();
    scr_fighter_stats(f.game, c.fighter, side_number(side));
    Instance* first = f.w().create(obj::combo_object(c.fighter, side_number(side), 1), 500, kFloor);
    if (side == Side::Computer) first->image_xscale = -1;
    const int last = c.timeline.back().frame;
    const Timeline got = Watcher(f, side).run(last + 2, [&](int n) {
      // Only while a step with a next one runs: a Z on the main object would start anew.
      auto* now = f.w().behaviour_of<ComboStep>(f.w().first(side_rules(side).parent));
      const bool more = now && now->objnext != kNone;
      f.w().input().key_event(key::kZ, side == Side::Player && more && n % 2 == 0);
    });
    EXPECT_EQ(got, on_side(c, side)) << c.stem << " side " << side_number(side);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roster, WholeChain,
    ::testing::Values(
        // Four restarting dashes of 21 frames and the volley's 33: 117.
        ChainCase{2,
                  "braskel",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {21, "#2"},
                   {22, "dash"},
                   {26, "window"},
                   {42, "#3"},
                   {43, "dash"},
                   {47, "window"},
                   {63, "#4"},
                   {64, "dash"},
                   {68, "window"},
                   {84, "#5"},
                   {85, "shot"},
                   {89, "window"},
                   {89, "shot"},
                   {93, "shot"},
                   {117, "main"}}},
        // Four dashes of 16 frames: 64.
        ChainCase{3,
                  "corvane",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {16, "#2"},
                   {17, "dash"},
                   {21, "window"},
                   {32, "#3"},
                   {33, "dash"},
                   {37, "window"},
                   {48, "#4"},
                   {49, "dash"},
                   {53, "window"},
                   {64, "main"}}},
        // A dash of 21, then teleport strikes of 21 and 46 that turn and never dash: 88.
        ChainCase{5,
                  "elkor",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {21, "#2"},
                   {22, "teleport"},
                   {22, "turn"},
                   {26, "window"},
                   {32, "sprite " + std::to_string(spr::s_elkor_combo2)},
                   {42, "#3"},
                   {43, "teleport"},
                   {43, "turn"},
                   {47, "window"},
                   {58, "sprite " + std::to_string(spr::s_elkor_combo3)},
                   {88, "main"}}},
        // Four dashes of 17 frames and the shot's 21: 89.
        ChainCase{21,
                  "ulmark",
                  {{0, "#1"},
                   {1, "dash"},
                   {5, "window"},
                   {17, "#2"},
                   {18, "dash"},
                   {22, "window"},
                   {34, "#3"},
                   {35, "dash"},
                   {39, "window"},
                   {51, "#4"},
                   {52, "dash"},
                   {56, "window"},
                   {68, "#5"},
                   {69, "shot"},
                   {73, "window"},
                   {89, "main"}}}),
    [](const auto& info) { return std::string(info.param.stem); });

// One step against a standing fighter 1 of the other side, `ahead` px along the step's facing;
// a shot's blast leaves from the step, so its opponent stands on the step.
struct HitCase {
  int step;
  double ahead;
  double damage;       // life lost by the first hit
  int stun;            // the hurt state's frames
  double h, v;         // the hurt state's speeds, h along the attacker's facing at the hit
  bool heavy;          // the heavy impact effect, else the hit spark or a blast
  bool turns = false;  // the step turns about before it strikes
};

struct FighterHits {
  int fighter;
  std::vector<HitCase> steps;
};

void expect_hits(const FighterHits& fighter) {
  for (Side side : kSides) {
    for (const HitCase& c : fighter.steps) {
      HeadlessGame f;
      f.start_arena();
      const int s = side_number(side);
      scr_fighter_stats(f.game, fighter.fighter, s);
      const Side foe_side = other_side(side);
      const double facing = side == Side::Player ? 1 : -1;
      const double x = side == Side::Player ? 400 : 1200;
      Instance* foe =
          f.w().create(obj::main_object(1, side_number(foe_side)), x + facing * c.ahead, kFloor);
      foe->image_xscale = -facing;
      Instance* step = f.w().create(obj::combo_object(fighter.fighter, s, c.step), x, kFloor);
      step->image_xscale = facing;
      const double life = side_record(f.game.g, foe_side).hp;
      const TypeId hurt = side_rules(foe_side).hurt;
      const std::string what = "fighter " + std::to_string(fighter.fighter) + " side " +
                               std::to_string(s) + " step " + std::to_string(c.step);
      int heavy = 0;
      Instance* h = nullptr;
      for (int n = 0; n < 80 && !h; ++n) {
        f.run(1);
        heavy += f.w().count(obj::o_ef_punch2);
        Instance* now = f.w().first(side_rules(foe_side).parent);
        if (now && now->type == hurt) h = now;
      }
      ASSERT_NE(h, nullptr) << what << ": no hit";
      EXPECT_DOUBLE_EQ(life - side_record(f.game.g, foe_side).hp, c.damage) << what;
      EXPECT_EQ(h->timer(0), c.stun) << what;
      const double along = c.turns ? -facing : facing;
      EXPECT_DOUBLE_EQ(h->hspeed(), along * c.h) << what;
      EXPECT_DOUBLE_EQ(h->vspeed(), c.v) << what;
      EXPECT_EQ(heavy > 0, c.heavy) << what;
    }
  }
}

// Record dmg 33, blasts 16. The volley's blast stuns for the main object's idle timer 0 + 5.
TEST(RosterHits, Braskel) {
  expect_hits({2,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 33, 35, 4, 0, false},
                   {2, 40, 33, 35, 5, -1, false},
                   {3, 40, 33, 35, 5, 0, false},
                   {4, 40, 33, 60, 10, -1, true},
                   {5, 0, 16, 4, 0, 0, false},
               }});
}

// Record dmg 32; the last step adds 30 and its downward knock-back is lost on the floor.
TEST(RosterHits, Corvane) {
  expect_hits({3,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 32, 30, 4, -1, false},
                   {2, 40, 32, 30, 4, 0, false},
                   {3, 40, 32, 30, 4, -1, false},
                   {4, 40, 62, 60, 1, 0, false},
               }});
}

// Record dmg 35; the teleport strikes hit where they land and knock back along the turned
// facing; step 3's downward knock-back is lost on the floor.
TEST(RosterHits, Elkor) {
  expect_hits({5,
               {
                   //  step ahead  damage stun   h    v   heavy  turns
                   {1, 40, 35, 30, 6, 0, false},
                   {2, 100, 35, 30, 6, 0, false, true},
                   {3, 129, 35, 50, 2, 0, true, true},
               }});
}

// Record dmg 30, blasts 15: the shot deals five times the blast damage.
TEST(RosterHits, Ulmark) {
  expect_hits({21,
               {
                   //  step ahead  damage stun   h    v   heavy
                   {1, 40, 30, 20, 4, -1, false},
                   {2, 40, 30, 20, 4, -1, false},
                   {3, 40, 30, 20, 4, -1, false},
                   {4, 40, 30, 30, 8, -1, false},
                   {5, 0, 75, 4, 0, 0, false},
               }});
}

}  // namespace
}  // namespace qv::test
