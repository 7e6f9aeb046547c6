// Character select by taps: the pages and their ends, locked faces, the display name, Done by
// mode and turn, and the opponent's mirrored preview.
#include <gtest/gtest.h>

#include <cmath>

#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "frontend/char_preview.h"
#include "frontend/char_select.h"
#include "frontend/front_end_numbers.h"
#include "qv_sprite_ids.h"
#include "tests/frontend/menu_fixture.h"
#include "tests/support/case_names.h"

namespace qv::test {
namespace {

using namespace obj;

class CharSelect : public MenuGame {
 public:
  using MenuGame::MenuGame;
  void enter() {
    start_in_menu();
    tap(o_button_quickmatch);
    ASSERT_EQ(room(), "rm_char_sel");
    run(1);  // the room's first frame: begin step, step and draw
  }
  std::vector<double> positions() {
    std::vector<double> out;
    for (Instance* i : w().all_of(o_boton_personaje))
      out.push_back(w().behaviour_of<FaceButton>(i)->char_);
    return out;
  }
  double pagina(TypeId arrow) { return w().first_behaviour<PageArrow>(arrow)->pagina; }
  DoneButton& done() { return *w().first_behaviour<DoneButton>(o_button_go); }
  bool lock_drawn_over(const Instance& face) {
    for (const DrawCall& c : renderer.last())
      if (c.kind == DrawCall::Sprite && c.sprite == spr::s_face_locked && c.x == face.x &&
          c.y == face.y)
        return true;
    return false;
  }
  Instance* face_at(double pos) {
    for (Instance* i : w().all_of(o_boton_personaje))
      if (w().behaviour_of<FaceButton>(i)->char_ == pos) return i;
    return nullptr;
  }
  void to_page(double page) {
    while (pagina(o_sel_up) < page) tap(o_sel_down);
    while (pagina(o_sel_up) > page) tap(o_sel_up);
  }
};

// Both ends click and stay; page 4 shows its eight faces; paging back restores every face.
TEST(CharSelectPages, EndsClickAndStayAndPage1ComesBack) {
  CharSelect f;
  f.enter();
  const std::vector<double> first = f.positions();
  EXPECT_EQ(first, (std::vector<double>{1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(f.nth(o_sel_up).image_alpha, 0.5);
  EXPECT_EQ(f.nth(o_sel_down).image_alpha, 1);
  int clicks = f.clicks();
  f.tap(o_sel_up);
  EXPECT_EQ(f.clicks(), clicks + 1);
  EXPECT_EQ(f.pagina(o_sel_up), 1);
  EXPECT_EQ(f.positions(), first);

  for (int k = 0; k < 3; ++k) f.tap(o_sel_down);
  EXPECT_EQ(f.pagina(o_sel_up), 4);
  EXPECT_EQ(f.pagina(o_sel_down), 4);
  EXPECT_EQ(f.nth(o_sel_down).image_alpha, 0.5);
  EXPECT_EQ(f.nth(o_sel_up).image_alpha, 1);
  for (Instance* i : f.w().all_of(o_boton_personaje)) {
    const double pos = f.w().behaviour_of<FaceButton>(i)->char_;
    EXPECT_EQ(i->visible, pos <= 44) << "position " << pos;
  }
  clicks = f.clicks();
  f.tap(o_sel_down);
  EXPECT_EQ(f.clicks(), clicks + 1);
  EXPECT_EQ(f.pagina(o_sel_down), 4);
  // An empty place on page 4 is no button: no click, no pick.
  Instance* empty = f.face_at(45);
  ASSERT_NE(empty, nullptr);
  clicks = f.clicks();
  f.tap_at(screen_point(f.w(), *empty));
  EXPECT_EQ(f.clicks(), clicks);
  EXPECT_EQ(f.g().p1obj, kNone);

  for (int k = 0; k < 3; ++k) f.tap(o_sel_up);
  EXPECT_EQ(f.positions(), first);
}

// Fighter 30 (position 1) is locked on a fresh save: lock drawn, a click in either turn picks
// nothing. Fighter 1 (position 8) is owned.
TEST(CharSelectPicks, ALockedFaceIsPickedInNeitherTurn) {
  CharSelect f;
  f.enter();
  EXPECT_TRUE(f.lock_drawn_over(*f.face_at(1)));
  EXPECT_FALSE(f.lock_drawn_over(*f.face_at(8)));
  int clicks = f.clicks();
  f.tap_face(1);
  EXPECT_EQ(f.clicks(), clicks + 1) << "a locked face still clicks";
  EXPECT_EQ(f.g().p1obj, kNone);
  f.tap_face(8);
  f.tap(o_button_go);
  ASSERT_EQ(f.done().turno, 2);
  f.tap_face(1);
  EXPECT_EQ(f.g().pcobj, kNone);
  EXPECT_EQ(f.done().ready, 0);
}

TEST(CharSelectPicks, ALaterPickWithoutANameClearsTheEarlierName) {
  CharSelect f;
  f.enter();
  f.g().char_[27] = f.g().char_[30] = 1;
  f.to_page(4);
  f.tap_face(42);  // fighter 27
  EXPECT_EQ(f.g().p1charname, "Aldmoor");
  f.to_page(1);
  f.tap_face(1);  // fighter 30
  EXPECT_EQ(f.g().p1charname, "");
  EXPECT_EQ(f.g().p1obj, main_object(30, Side::Player));
}

// Done by mode, turn and readiness: where it leads, the turn after, and whether it clicks.
struct DoneCase {
  const char* what;
  const char* mode;    // "quick", "tournament", "online"
  const char* before;  // taps before the last Done: "1" fighter 1 picked, "D" Done
  const char* room_after;
  double turno_after;
  int clicks;  // clicks of the last Done
};

class DoneByMode : public ::testing::TestWithParam<DoneCase> {};

TEST_P(DoneByMode, LeadsOnByModeAndTurn) {
  const DoneCase& c = GetParam();
  CharSelect f;
  f.enter();
  const std::string mode = c.mode;
  if (mode == "tournament") f.w().create(o_tournament, 0, 0);
  if (mode == "online") f.w().create(o_client, 0, 0);
  for (const char* t = c.before; *t; ++t) *t == '1' ? f.tap_face(8) : f.tap(o_button_go);
  f.run(1);
  const int clicks = f.clicks();
  f.tap(o_button_go);
  f.run(1);
  EXPECT_EQ(f.room(), c.room_after) << c.what;
  EXPECT_EQ(f.clicks() - clicks, c.clicks) << c.what;
  if (f.room() == "rm_char_sel") {
    EXPECT_EQ(f.done().turno, c.turno_after) << c.what;
    EXPECT_EQ(f.nth(o_button_go).image_alpha, 0.5) << c.what << ": not ready";
  }
  if (mode != "quick") {
    EXPECT_EQ(f.g().pcobj, kNone) << c.what << ": the opponent is not chosen here";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DoneByMode, ::testing::Values(
//          what                      mode          before  room after            turn clicks
  DoneCase{"not ready",               "quick",      "",     "rm_char_sel",        1,   1},
  DoneCase{"turn 1 ready",            "quick",      "1",    "rm_char_sel",        2,   0},
  DoneCase{"turn 2 not ready",        "quick",      "1D",   "rm_char_sel",        2,   1},
  DoneCase{"turn 2 ready",            "quick",      "1D1",  "rm_map_sel",         2,   1},
  DoneCase{"tournament",              "tournament", "1",    "rm_tournament_sel",  1,   0},
  DoneCase{"tournament, not ready",   "tournament", "",     "rm_char_sel",        1,   1},
  DoneCase{"online",                  "online",     "1",    "rm_client",          1,   0}),
  NameBy<&DoneCase::what>{});
// clang-format on

TEST(CharSelectDone, TurnTwoBringsTheOpponentsHeading) {
  for (const auto& [lang, heading] : {std::pair{"en", "¡Choose your opponent!"},
                                      {"es", "¡Elige a tu oponente!"},
                                      {"pt", "¡Escolha seu oponente!"}}) {
    CharSelect f("", lang);
    f.enter();
    auto* preview = f.w().first_behaviour<SelectionPreview>(o_sel_personaje_p1);
    EXPECT_NE(preview->txt, heading);
    f.tap_face(8);
    f.tap(o_button_go);
    EXPECT_EQ(preview->txt, heading) << lang;
  }
}

// The opponent's preview draws its picture mirrored at 1.5 and its bars from the computer
// side's record: fighter 1 for the player, fighter 2 for the opponent.
TEST(CharSelectPreview, TheOpponentsIsMirroredWithItsOwnRecord) {
  CharSelect f;
  f.enter();
  f.g().char_[2] = 1;
  f.tap_face(8);
  f.tap(o_button_go);
  f.to_page(3);
  f.tap_face(32);  // fighter 2
  f.run(1);
  ASSERT_NE(f.g().p1maxhp, f.g().pcmaxhp);
  const Instance& pc = f.nth(o_sel_personaje_pc);
  const Instance& p1 = f.nth(o_sel_personaje_p1);
  bool mirrored = false;
  std::vector<double> pc_fills, p1_fills;
  for (const DrawCall& c : f.renderer.last()) {
    if (c.kind == DrawCall::Sprite && c.sprite == pc.sprite_index && c.x == pc.x && c.y == pc.y &&
        c.alpha == 1)
      mirrored = c.xscale == -1.5 && c.yscale == 1.5;
    if (c.kind != DrawCall::Rectangle || c.colours[0] == kBlack) continue;
    if (c.x == pc.x - 16) pc_fills.push_back(c.x2 - c.x);
    if (c.x == p1.x - 16) p1_fills.push_back(c.x2 - c.x);
  }
  EXPECT_TRUE(mirrored);
  const StatBar hp{1700, 2800, 0}, ki{100, 1000, 0}, dmg{25, 40, 0};
  const Globals& g = f.g();
  auto near = [](std::vector<double> got, std::vector<double> want) {
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i)
      if (std::abs(got[i] - want[i]) > 1e-9) return false;
    return true;
  };
  EXPECT_TRUE(
      near(pc_fills, {bar_fill(hp, g.pcmaxhp), bar_fill(ki, g.pcmaxki), bar_fill(dmg, g.pcdmg)}));
  EXPECT_TRUE(
      near(p1_fills, {bar_fill(hp, g.p1maxhp), bar_fill(ki, g.p1maxki), bar_fill(dmg, g.p1dmg)}));
}

}  // namespace
}  // namespace qv::test
