// The fight HUD's draw calls on the recording renderer against its geometry, the online
// names, the money popup's fade, and the bars as the software renderer paints them.
#include <gtest/gtest.h>

#include "core/game.h"
#include "core/hud/fight_hud.h"
#include "core/match/match_types.h"
#include "frontend/money_popup.h"
#include "qv_sprite_ids.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

std::vector<DrawCall> rectangles(const std::vector<DrawCall>& calls) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls)
    if (c.kind == DrawCall::Rectangle) out.push_back(c);
  return out;
}

Globals half_life() {
  Globals g;
  g.p1maxhp = g.pcmaxhp = 2000;
  g.p1maxki = g.pcmaxki = 300;
  g.p1hp = g.pchp = 1000;
  g.p1ki = g.pcki = 300;
  return g;
}

TEST(FightHud, BarsFollowTheGeometryOnAnyViewWidth) {
  for (auto [vw, len] : {std::pair{800.0, 334.0}, {711.0, 289.5}}) {
    RecordingRenderer r;
    View v{100, 50, vw, 400, 0};
    Globals g = half_life();
    draw_fight_hud(r, v, g, nullptr);
    const auto rects = rectangles(r.calls());
    ASSERT_EQ(rects.size(), 8u);
    EXPECT_DOUBLE_EQ(bar_length(vw), len);
    // life frame, life fill, energy frame, energy fill; player, then computer
    const DrawCall &pf = rects[0], &pl = rects[1], &pe = rects[3];
    EXPECT_DOUBLE_EQ(pf.x, 100 + 48);
    EXPECT_DOUBLE_EQ(pf.x2, 100 + vw / 2 - 16);
    EXPECT_DOUBLE_EQ(pf.y, 50 + 8);
    EXPECT_DOUBLE_EQ(pf.y2, 50 + 24);
    EXPECT_EQ(pf.colours[0], kBlack);
    EXPECT_DOUBLE_EQ(pl.x, 100 + 49);
    EXPECT_DOUBLE_EQ(pl.x2, 100 + 48 + len / 2) << "half life";
    EXPECT_DOUBLE_EQ(pl.y, 50 + 9);
    EXPECT_DOUBLE_EQ(pl.y2, 50 + 23);
    EXPECT_EQ(pl.colours[0], kLifeTop);
    EXPECT_EQ(pl.colours[3], kLifeBottom);
    EXPECT_DOUBLE_EQ(pe.x2, 100 + vw / 2 - 18) << "a full fill stops 2 px short";
    EXPECT_EQ(pe.colours[1], kEnergyTop);
    EXPECT_EQ(pe.colours[2], kEnergyBottom);
    const DrawCall &cf = rects[4], &cl = rects[5], &ce = rects[7];
    EXPECT_DOUBLE_EQ(cf.x, 100 + vw / 2 + 16);
    EXPECT_DOUBLE_EQ(cf.x2, 100 + vw - 48);
    EXPECT_DOUBLE_EQ(cl.x, 100 + vw - 49) << "grows leftward from the right end";
    EXPECT_DOUBLE_EQ(cl.x2, 100 + vw - 49 - len / 2);
    EXPECT_DOUBLE_EQ(ce.x2, 100 + vw / 2 + 17);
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
  EXPECT_DOUBLE_EQ(rectangles(r.calls())[5].x2, 800 - 49) << "empty, not reversed";
  r.clear();
  draw_fight_hud(r, v, g, &online);
  EXPECT_DOUBLE_EQ(rectangles(r.calls())[5].x2, 800 - 49 - 334) << "full, not past";
}

TEST(FightHud, OnlineThePartnerBarsFromPercentAndBothNames) {
  RecordingRenderer r;
  View v{0, 0, 800, 400, 0};
  Globals g = half_life();
  OnlineHud online;  // before the partner's first state: 1 %
  online.player_name = "Ana#Bel";
  const std::string partner = "Rival";
  online.partner_name = &partner;
  draw_fight_hud(r, v, g, &online);
  const auto rects = rectangles(r.calls());
  EXPECT_DOUBLE_EQ(rects[5].x2, 800 - 49 - 334 * 0.01);
  // light green at both top corners and the moving (left) end's bottom, green at the right end
  EXPECT_EQ(rects[5].colours[3], kLifeTop);
  EXPECT_EQ(rects[5].colours[2], kLifeBottom);
  std::vector<DrawCall> texts;
  for (const DrawCall& c : r.calls())
    if (c.kind == DrawCall::Text) texts.push_back(c);
  ASSERT_EQ(texts.size(), 4u) << "each name in black, then white";
  EXPECT_DOUBLE_EQ(texts[0].x, 51);
  EXPECT_DOUBLE_EQ(texts[1].x, 50);
  EXPECT_DOUBLE_EQ(texts[1].y, 31);
  EXPECT_EQ(texts[1].colours[0], kWhite);
  EXPECT_EQ(texts[1].font, 2);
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
  bool found = false;
  for (const DrawCall& c : rects)
    found |= c.x == v.x + 49 && c.y == v.y + 9 && c.x2 == v.x + 48 + bar_length(v.w);
  EXPECT_TRUE(found) << "the player's full life fill";
}

TEST(MoneyPopup, HoldsFadesAndIsGoneAfterIts200thStep) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.run(2);
  f.game.neighbours.money_popup.get()->show_gain(f.w(), 45);
  auto* popup = f.w().first_behaviour<MoneyPopupFields>(obj::o_hud_add_money);
  ASSERT_NE(popup, nullptr);
  f.run(1);
  // four black copies around the amount, then the amount yellow over orange
  std::vector<DrawCall> texts;
  for (const DrawCall& c : f.renderer.last())
    if (c.kind == DrawCall::Text && c.text == "45") texts.push_back(c);
  ASSERT_EQ(texts.size(), 5u);
  const View& v = f.renderer.view();
  EXPECT_DOUBLE_EQ(texts[4].x, v.x + v.w / 2);
  EXPECT_DOUBLE_EQ(texts[4].y, v.y + v.h - 96);
  EXPECT_EQ(texts[0].colours[0], kBlack);
  EXPECT_EQ(texts[4].colours[0], 0x00FFFFu);  // yellow
  EXPECT_EQ(texts[4].colours[3], 0x40A0FFu);  // orange
  f.run(198);
  ASSERT_TRUE(f.w().exists(obj::o_hud_add_money)) << "after 199 steps";
  EXPECT_NEAR(popup->alpha, 0.05, 1e-9);
  f.run(1);
  EXPECT_FALSE(f.w().exists(obj::o_hud_add_money)) << "gone after the 200th";
}

TEST(EventBoss, ItsPictureAnimatesAt03) {
  HeadlessGame f;
  f.start();
  Instance* i = f.w().create(obj::o_hud_event_boss, 0, 0);
  EXPECT_DOUBLE_EQ(i->image_speed, 0.3);
  EXPECT_EQ(i->sprite_index, spr::s_hud_event_boss);
}

}  // namespace
}  // namespace qv::test
