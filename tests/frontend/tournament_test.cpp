// The knock-out tournament: the draw's tickets, the bracket's advance and opponents by size,
// the prize, and whole tournaments played from the menu by taps.
#include <gtest/gtest.h>

#include "core/effects/effect_types.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "core/save_file.h"
#include "engine/random.h"
#include "frontend/front_end_numbers.h"
#include "frontend/tournament.h"
#include "tests/frontend/menu_fixture.h"
#include "tests/frontend/menu_shots.h"

namespace qv::test {
namespace {

using namespace obj;

Random scripted(std::initializer_list<double> units) {
  return Random(std::make_unique<ScriptedSource>(units));
}

// Each row: the unit drawn for the ticket, the unit drawn within the list, the fighter.
TEST(Tournament, DrawTakesAListByTicketsThenAFighterWithinIt) {
  struct Case {
    double ticket, within;
    int fighter;
  };
  const double t = 1.0 / 14;
  const Case cases[] = {
      {0, 0, 1},                  // ticket 1: fighters 1..20
      {7 * t - 1e-9, 0.999, 20},  // ticket 7, the last of list 1
      {7 * t + 1e-9, 0, 21},      // ticket 8: fighters 21..40
      {13 * t - 1e-9, 0.999, 40},
      {13 * t + 1e-9, 0, 41},  // ticket 14, the only one of fighters 41..44
      {0.9999, 0.999, 44},
  };
  for (const Case& c : cases) {
    Random r = scripted({c.ticket, c.within});
    EXPECT_EQ(draw_entrant(r), c.fighter) << c.ticket << " " << c.within;
  }
}

// Entrant k holds fighter 100 + k, so every slot tells which entrant won it.
Globals bracket_of(int players) {
  Globals g;
  g.fight.assign(16, 0);
  g.playerchar.assign(17, 0);
  for (int k = 2; k <= players; ++k) g.playerchar[k] = 100 + k;
  return g;
}

struct Expected {
  int players;
  double unit;                 // 0 takes the first of each pair, 0.99 the second
  std::vector<int> opponents;  // by round
  std::vector<double> slots;   // slots 1..n-1 after the final
};

TEST(Tournament, OpponentsAndAdvanceBySize) {
  const Expected cases[] = {
      {4, 0, {102, 103}, {-1, 103, -1}},
      {4, 0.99, {102, 104}, {-1, 104, -1}},
      {8, 0, {102, 103, 105}, {-1, 103, 105, 107, -1, 105, -1}},
      {8, 0.99, {102, 104, 108}, {-1, 104, 106, 108, -1, 108, -1}},
      {16,
       0,
       {102, 103, 105, 109},
       {-1, 103, 105, 107, 109, 111, 113, 115, -1, 105, 109, 113, -1, 109, -1}},
      {16,
       0.99,
       {102, 104, 108, 116},
       {-1, 104, 106, 108, 110, 112, 114, 116, -1, 108, 112, 116, -1, 116, -1}},
  };
  for (const Expected& c : cases) {
    Globals g = bracket_of(c.players);
    Random r = scripted({c.unit});
    const int rounds = tournament_rounds(c.players);
    ASSERT_EQ(rounds, int(c.opponents.size()));
    for (int round = 1; round <= rounds; ++round) {
      EXPECT_EQ(round_opponent(g, c.players, round), c.opponents[round - 1])
          << c.players << " entrants, round " << round;
      advance_bracket(g, r, c.players, round);
    }
    std::vector<double> slots(g.fight.begin() + 1, g.fight.begin() + c.players);
    EXPECT_EQ(slots, c.slots) << c.players << " entrants";
    for (int s = c.players; s <= 15; ++s) EXPECT_EQ(g.fight[s], 0) << "slot " << s;
  }
}

TEST(Tournament, PrizeBySizeAndDifficulty) {
  const double expected[3][3] = {{100, 200, 300}, {300, 400, 500}, {500, 600, 700}};
  const int sizes[3] = {4, 8, 16};
  for (int s = 0; s < 3; ++s)
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(tournament_prize(sizes[s], d), expected[s][d - 1]);
}

// The Tournament button leaves one controller, a fresh one, whatever stood before.
TEST(Tournament, TheButtonReplacesAnOlderController) {
  MenuGame f;
  f.start_in_menu();
  Instance* old = f.w().create(o_tournament, 0, 0);
  auto* stale = f.w().behaviour_of<TournamentController>(old);
  stale->players = 8;
  stale->tround = 3;
  const InstanceId stale_id = old->id;
  f.tap(o_button_tournament);
  ASSERT_EQ(f.room(), "rm_char_sel");
  ASSERT_EQ(f.w().count(o_tournament), 1);
  Instance* now = f.w().first(o_tournament);
  EXPECT_NE(now->id.value, stale_id.value);
  const auto* t = f.w().behaviour_of<TournamentController>(now);
  EXPECT_EQ(t->players, 2);
  EXPECT_EQ(t->tround, 1);
}

class TournamentRun : public MenuGame {
 public:
  using MenuGame::MenuGame;
  // Main menu, Tournament, fighter 1, Done, a size: the bracket room after its draw.
  void enter_bracket(TypeId size_button, const char* room_name) {
    script_random({0});  // every entrant is fighter 1, every other pair's first side wins
    start_in_menu();
    g().pcdifficulty = 2;
    tap(o_button_tournament);
    tap_face(8);
    tap(o_button_go);
    ASSERT_EQ(room(), "rm_tournament_sel");
    tap(size_button);
    ASSERT_EQ(room(), room_name);
    run(1);
  }
  // Fight, the knock-out of one side, and the 180 frames of the end banner.
  void fight(bool win) {
    tap(o_button_fight);
    ASSERT_EQ(room(), "rm_map_2");
    run(5);
    (win ? g().pchp : g().p1hp) = 0;
    run(200);
  }
  TournamentController* controller() {
    return w().first_behaviour<TournamentController>(o_tournament);
  }
  double saved_money() {
    SaveAccess a(game);
    return a.read(save::kMoney, -1);
  }
};

TEST(Tournament, FourEntrantsWonToThePrize) {
  TournamentRun f;
  f.enter_bracket(o_button_tournam_4, "rm_tournament_4");
  const double start = f.g().money;
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(f.g().playerchar[k], 1) << "entrant " << k;
  for (Instance* s : f.w().all_of(o_tournament_slot))
    EXPECT_EQ(f.w().behaviour_of<SlotView>(s)->char_, 0) << "no winner before the first win";

  f.fight(true);
  ASSERT_EQ(f.room(), "rm_tournament_4");
  EXPECT_EQ(f.controller()->tround, 2);
  EXPECT_EQ(f.g().money, start + 35);
  EXPECT_EQ(f.g().fight[1], -1);
  EXPECT_TRUE(f.w().exists(o_button_fight)) << "no prize before the final";

  f.fight(true);
  ASSERT_EQ(f.room(), "rm_tournament_4");
  f.run(2);
  EXPECT_EQ(f.controller()->tround, 3);
  EXPECT_EQ(f.g().money, start + 270) << "two fights at 35 and the prize of 200";
  EXPECT_EQ(f.saved_money(), f.g().money);
  EXPECT_FALSE(f.w().exists(o_button_fight));
  EXPECT_EQ(f.w().count(o_button_back), 1);
  EXPECT_TRUE(f.w().exists(o_ef_firework_caster));
  f.run(60);
  EXPECT_EQ(f.g().money, start + 270) << "the prize is paid once";
  EXPECT_EQ(f.w().behaviour_of<SlotView>(f.w().all_of(o_tournament_slot)[2])->char_, -1);

  f.tap(o_button_back);
  EXPECT_EQ(f.room(), "rm_menu");
  EXPECT_FALSE(f.w().exists(o_tournament));
}

TEST(Tournament, ALostFightEndsTheTournamentWithoutAPrize) {
  TournamentRun f;
  f.enter_bracket(o_button_tournam_8, "rm_tournament_8");
  const double start = f.g().money;
  f.fight(false);
  f.run(10);
  EXPECT_EQ(f.room(), "rm_menu");
  EXPECT_FALSE(f.w().exists(o_tournament));
  EXPECT_FALSE(f.neighbours().tournament);
  EXPECT_EQ(f.g().money, start);
}

// Fighter 27 makes its entry through its intro object. The player's record keeps the main
// object after the first fight; the opponent is loaded afresh by Fight and enters every time.
TEST(Tournament, OnlyTheOpponentMakesItsEntryInEveryFight) {
  TournamentRun f;
  // Each entrant: ticket 8 (the second list), then fighter 21 + 6; every other pair's first wins.
  f.script_random({0.55, 0.32, 0.55, 0.32, 0.55, 0.32, 0});
  f.start_in_menu();
  f.g().char_[27] = 1;
  f.tap(o_button_tournament);
  for (int k = 0; k < 3; ++k) f.tap(o_sel_down);
  f.tap_face(42);  // fighter 27
  f.tap(o_button_go);
  f.tap(o_button_tournam_4);
  f.run(1);
  ASSERT_EQ(f.g().playerchar[2], 27);
  for (int fight = 1; fight <= 2; ++fight) {
    f.tap(o_button_fight);
    ASSERT_EQ(f.room(), "rm_map_2");
    f.run(1);
    EXPECT_EQ(f.w().exists(intro_object(27, Side::Player)), fight == 1) << "fight " << fight;
    EXPECT_EQ(f.w().exists(main_object(27, Side::Player)), fight != 1) << "fight " << fight;
    EXPECT_TRUE(f.w().exists(intro_object(27, Side::Computer))) << "fight " << fight;
    f.run(200);  // the entries play out
    f.g().pchp = 0;
    f.run(200);
    ASSERT_EQ(f.room(), "rm_tournament_4");
  }
}

// After the player's first win in a 16-entrant bracket, slots 1..8 show faces, 9..15 none.
TEST(Tournament, SixteenEntrantSlotsShowFromTheirRound) {
  TournamentRun f;
  f.enter_bracket(o_button_tournam_16, "rm_tournament_16");
  f.fight(true);
  ASSERT_EQ(f.room(), "rm_tournament_16");
  f.run(1);
  for (Instance* i : f.w().all_of(o_tournament_slot)) {
    const auto* s = f.w().behaviour_of<SlotView>(i);
    const double expected = s->pos == 1 ? -1 : s->pos <= 8 ? 1 : 0;
    EXPECT_EQ(s->char_, expected) << "slot " << s->pos;
  }
}

// At the prize the money popup stands 96 px above the view's bottom centre, its coin reaching
// above that line; every entrant and slot view must stay clear of it and inside the view.
TEST(TournamentLayout, TheViewsStayClearOfThePrizePopup) {
  for (auto [button, room, wins] : {std::tuple{o_button_tournam_4, "rm_tournament_4", 2},
                                    std::tuple{o_button_tournam_8, "rm_tournament_8", 3},
                                    std::tuple{o_button_tournam_16, "rm_tournament_16", 4}}) {
    TournamentRun f;
    ASSERT_NO_FATAL_FAILURE(f.enter_bracket(button, room));
    for (int k = 0; k < wins; ++k) ASSERT_NO_FATAL_FAILURE(f.fight(true));
    ASSERT_EQ(f.room(), room);
    ASSERT_TRUE(f.w().exists(o_hud_add_money)) << room;
    const SpriteInfo* coin = f.sprites().find(f.nth(o_hud_add_money).sprite_index);
    ASSERT_NE(coin, nullptr);
    const View& v = f.w().view();
    const double popup_top = v.y + v.h - 96 - coin->yorigin;
    std::vector<Instance*> views = f.w().all_of(o_tournament_player);
    for (Instance* i : f.w().all_of(o_tournament_slot)) views.push_back(i);
    for (Instance* i : views) {
      const Box b = f.w().shape_of(*i).bounds;
      EXPECT_LE(b.bottom, popup_top) << room << " view at x " << i->x;
      EXPECT_GE(b.top, v.y) << room << " view at x " << i->x;
    }
  }
}

// Each bracket after the player's wins, in each language: 4 entrants won to the prize, 8 and 16
// one win short of the final.
TEST(TournamentPictures, BracketsAfterWinsInTheThreeLanguages) {
  struct Size {
    TypeId button;
    const char* room;
    int wins;
  };
  const Size sizes[] = {{o_button_tournam_4, "rm_tournament_4", 2},
                        {o_button_tournam_8, "rm_tournament_8", 2},
                        {o_button_tournam_16, "rm_tournament_16", 3}};
  MenuShots shots;
  for (const char* lang : {"en", "es", "pt"}) {
    for (const Size& s : sizes) {
      TournamentRun f("", lang);
      ASSERT_NO_FATAL_FAILURE(f.enter_bracket(s.button, s.room));
      for (int k = 0; k < s.wins; ++k) ASSERT_NO_FATAL_FAILURE(f.fight(true));
      ASSERT_EQ(f.room(), s.room);
      f.run(30);
      EXPECT_EQ(f.controller()->tround, s.wins + 1) << lang << " " << s.room;
      shots.take(f, std::string(s.room) + "_won_" + lang);
    }
  }
}

}  // namespace
}  // namespace qv::test
