// The fight HUD's draw calls on the recording renderer against its geometry, the online
// names, the money popup's fade, and the bars as the software renderer paints them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/hud/fight_hud.h"
#include "core/match/match_types.h"
#include "frontend/money_popup.h"
#include "qv_sprite_ids.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

// Keeps the drawing order, because the tests pick bars by index: 5 is the computer's life fill.
std::vector<DrawCall> rectangles(const std::vector<DrawCall>& calls) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls)
    if (c.kind == DrawCall::Rectangle) out.push_back(c);
  return out;
}

// Both sides get life 1000 of 2000, a ratio of 0.5, and energy 300 of 300.
Globals half_life() {
  Globals g;
  g.p1maxhp = g.pcmaxhp = 2000;
  g.p1maxki = g.pcmaxki = 300;
  g.p1hp = g.pchp = 1000;
  g.p1ki = g.pcki = 300;
  return g;
}

// The pixels a rectangle call covers, both ends included, relative to the view.
struct Covered {
  double left, top, right, bottom;
};
// The corners are sorted because the computer's life fill runs leftward, with x2 below x. The far
// corner lies one past the last pixel: in a view at x 100, a call from 148 to 485 covers 48 to
// 384.
Covered covered(const DrawCall& c, const View& v) {
  return {std::min(c.x, c.x2) - v.x, std::min(c.y, c.y2) - v.y, std::max(c.x, c.x2) - 1 - v.x,
          std::max(c.y, c.y2) - 1 - v.y};
}

TEST(FightHud, BarsFollowTheGeometryOnAnyViewWidth) {
  // The lengths follow vw / 2 - 66: 400 - 66 = 334 and 355.5 - 66 = 289.5. The odd width shows
  // that half pixels are not rounded away.
  for (auto [vw, len] : {std::pair{800.0, 334.0}, {711.0, 289.5}}) {
    RecordingRenderer r;
    // The view stands away from the origin, so a bar drawn without adding the view's position
    // fails.
    View v{100, 50, vw, 400, 0};
    Globals g = half_life();  // half life, full energy
    draw_fight_hud(r, v, g, nullptr);
    const auto rects = rectangles(r.calls());
    // A frame and a fill for life and for energy, on two sides.
    ASSERT_EQ(rects.size(), 8u);
    EXPECT_DOUBLE_EQ(bar_length(vw), len);
    // In drawing order: the first and last pixel of each frame and fill.
    const struct {
      const char* bar;
      Covered px;
    } kBars[] = {
        {"player life frame", {48, 8, vw / 2 - 16, 24}},
        {"player life fill", {49, 9, 48 + len / 2, 23}},
        {"player energy frame", {48, 24, vw / 2 - 16, 32}},
        {"player energy fill, full: 2 px short", {49, 25, vw / 2 - 18, 31}},
        {"computer life frame", {vw / 2 + 16, 8, vw - 48, 24}},
        {"computer life fill, leftward", {vw - 49 - len / 2, 9, vw - 49, 23}},
        {"computer energy frame", {vw / 2 + 16, 24, vw - 48, 32}},
        {"computer energy fill, full", {vw / 2 + 17, 25, vw - 49, 31}},
    };
    for (std::size_t k = 0; k < std::size(kBars); ++k) {
      SCOPED_TRACE(testing::Message() << kBars[k].bar << " at view width " << vw);
      const Covered got = covered(rects[k], v), want = kBars[k].px;
      EXPECT_DOUBLE_EQ(got.left, want.left);
      EXPECT_DOUBLE_EQ(got.top, want.top);
      EXPECT_DOUBLE_EQ(got.right, want.right);
      EXPECT_DOUBLE_EQ(got.bottom, want.bottom);
    }
    EXPECT_EQ(rects[0].colours[0], kBlack);
    // Colours 0 and 1 belong to the top corners, 2 and 3 to the bottom ones.
    EXPECT_EQ(rects[1].colours[0], kLifeTop);
    EXPECT_EQ(rects[1].colours[3], kLifeBottom);
    EXPECT_EQ(rects[3].colours[1], kEnergyTop);
    EXPECT_EQ(rects[3].colours[2], kEnergyBottom);
    // covered() sorts the corners and so hides the direction; it is checked here on the raw call.
    EXPECT_DOUBLE_EQ(rects[5].x2, 100 + vw - 49 - len / 2) << "the moving end is the second";
    // faces at (8, 8) and (vw - 48, 8), not mirrored
    std::vector<DrawCall> faces;
    for (const DrawCall& c : r.calls())
      if (c.kind == DrawCall::Sprite) faces.push_back(c);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_DOUBLE_EQ(faces[1].x, 100 + vw - 48);
    EXPECT_DOUBLE_EQ(faces[1].xscale, 1);
  }
}

TEST(FightHud, AFillNeverDrawsBackwardsOrPastItsFrame) {
  // The ratio is held between 0 and 1, and a maximum of 0 gives 0 instead of a division by zero.
  EXPECT_DOUBLE_EQ(fill_ratio(-50, 2000), 0);
  EXPECT_DOUBLE_EQ(fill_ratio(2500, 2000), 1);
  EXPECT_DOUBLE_EQ(fill_ratio(10, 0), 0);
  RecordingRenderer r;
  View v{0, 0, 800, 400, 0};
  Globals g = half_life();
  g.pchp = -300;  // after a knock-out
  OnlineHud online;
  online.partner_life_percent = 150;  // a received percentage out of range
  draw_fight_hud(r, v, g, nullptr);
  // The fill ends where it starts, at 751, so it has no length.
  EXPECT_DOUBLE_EQ(rectangles(r.calls())[5].x2, 800 - 49) << "empty, not reversed";
  // Cleared so that index 5 counts from the second drawing alone.
  r.clear();
  draw_fight_hud(r, v, g, &online);
  // 150 % is cut to the full 334: 751 - 334 = 417. The computer's life in the globals is still
  // -300, so this fill can come only from the percentage.
  EXPECT_DOUBLE_EQ(rectangles(r.calls())[5].x2, 800 - 49 - 334) << "full, not past";
}

TEST(FightHud, OnlineThePartnerBarsFromPercentAndBothNames) {
  RecordingRenderer r;
  View v{0, 0, 800, 400, 0};
  Globals g = half_life();
  OnlineHud online;  // before the partner's first state: 1 %
  online.player_name = "Ana#Bel";
  const std::string partner = "Rival";
  // The HUD data holds a pointer, so the string must live until the drawing is done.
  online.partner_name = &partner;
  draw_fight_hud(r, v, g, &online);
  const auto rects = rectangles(r.calls());
  // 1 % of 334 is 3.34, so the end is at 747.66. Drawn from the globals' half life it would be at
  // 584.
  EXPECT_DOUBLE_EQ(rects[5].x2, 800 - 49 - 334 * 0.01);
  // light green at both top corners and the moving (left) end's bottom, green at the right end
  EXPECT_EQ(rects[5].colours[3], kLifeTop);
  EXPECT_EQ(rects[5].colours[2], kLifeBottom);
  std::vector<DrawCall> texts;
  for (const DrawCall& c : r.calls())
    if (c.kind == DrawCall::Text) texts.push_back(c);
  ASSERT_EQ(texts.size(), 4u) << "each name in black, then white";
  // The black copy lies one pixel to the right of the white text and is drawn first, as its
  // shadow.
  EXPECT_DOUBLE_EQ(texts[0].x, 51);
  EXPECT_DOUBLE_EQ(texts[1].x, 50);
  EXPECT_DOUBLE_EQ(texts[1].y, 31);
  EXPECT_EQ(texts[1].colours[0], kWhite);
  EXPECT_EQ(texts[1].font, 2);
  // The name is right-aligned: its start plus its width in font 2 must come to 750.
  EXPECT_DOUBLE_EQ(texts[3].x + r.text_width(partner, 2), 800 - 50) << "ends at vw - 50";
  EXPECT_GT(r.text_height("Ana#Bel", 2), r.text_height("Ana", 2) * 1.5) << "# draws two lines";
  std::size_t faces = 0;
  for (const DrawCall& c : r.calls()) faces += c.kind == DrawCall::Sprite;
  EXPECT_EQ(faces, 1u) << "no face for the partner";
}

TEST(FightHud, TheMatchControllerDrawsItOverTheFight) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.run(5);
  const auto rects = rectangles(f.renderer.last());
  const View& v = f.renderer.view();
  // The bar is searched for by its corners, because a whole frame of the fight may hold other
  // rectangles too.
  bool found = false;
  for (const DrawCall& c : rects)
    found |= c.x == v.x + 49 && c.y == v.y + 9 && c.x2 == v.x + 48 + bar_length(v.w) + 1;
  EXPECT_TRUE(found) << "the player's full life fill";
}

TEST(MoneyPopup, HoldsFadesAndIsGoneAfterIts200thStep) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.run(2);
  f.neighbours().money_popup.get()->show_gain(f.w(), 45);
  auto* popup = f.w().first_behaviour<MoneyPopupFields>(obj::o_hud_add_money);
  ASSERT_NE(popup, nullptr);
  f.run(1);
  // four black copies around the amount, then the amount yellow over orange
  std::vector<DrawCall> texts;
  for (const DrawCall& c : f.renderer.last())
    if (c.kind == DrawCall::Text && c.text == "45") texts.push_back(c);
  // The coloured amount is the last of the five, so the black copies do not cover it.
  ASSERT_EQ(texts.size(), 5u);
  const View& v = f.renderer.view();
  EXPECT_DOUBLE_EQ(texts[4].x, v.x + v.w / 2);
  EXPECT_DOUBLE_EQ(texts[4].y, v.y + v.h - 96);
  EXPECT_EQ(texts[0].colours[0], kBlack);
  // Colours keep red in the lowest byte: 0x40A0FF is red FF, green A0, blue 40.
  EXPECT_EQ(texts[4].colours[0], 0x00FFFFu);  // yellow
  EXPECT_EQ(texts[4].colours[3], 0x40A0FFu);  // orange
  // One step has run since the popup appeared, so 198 more make 199.
  f.run(198);
  // Must stop the test on failure, because the next line reads through a pointer that is valid
  // only while the popup exists.
  ASSERT_TRUE(f.w().exists(obj::o_hud_add_money)) << "after 199 steps";
  EXPECT_NEAR(popup->alpha, 0.05, 1e-9);
  f.run(1);
  EXPECT_FALSE(f.w().exists(obj::o_hud_add_money)) << "gone after the 200th";
}

TEST(EventBoss, ItsPictureAnimatesAt03) {
  HeadlessGame f;
  f.start();
  Instance* i = f.w().create(obj::o_hud_event_boss, 0, 0);
  // No frame runs after create(), so the speed and the picture must be set by the creation itself.
  EXPECT_DOUBLE_EQ(i->image_speed, 0.3);
  EXPECT_EQ(i->sprite_index, spr::s_hud_event_boss);
}

}  // namespace
}  // namespace qv::test
