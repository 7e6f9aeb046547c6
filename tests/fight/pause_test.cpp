// The pause of an offline match, through taps on the buttons where the screen shows them: the
// freeze, resume, restart and quit, and what lives across rooms afterwards.
#include <gtest/gtest.h>

#include "core/fighter/fight_types.h"
#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/match/shake.h"
#include "core/room_numbers.h"
#include "frontend/ads_controller.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

using namespace obj;

struct PausedFight {
  PausedFight() { f.start_fight("rm_map_1"); }
  // A touch pressed on `type`'s picture in one frame and released in the next.
  void tap(TypeId type) {
    Instance* b = f.w().first(type);
    ASSERT_NE(b, nullptr);
    const View& v = f.w().view();
    const double x = (b->x - v.x) / v.w * f.w().display_w();
    const double y = (b->y - v.y) / v.h * f.w().display_h();
    f.w().input().touch_down(1, x, y);
    f.run(1);
    f.w().input().touch_up(1);
    f.run(1);
  }
  MainObject* player() { return f.state<MainObject>(o_parent_p1); }
  int keys() { return static_cast<int>(f.w().input().virtual_key_count()); }
  AdsController* ads() { return f.w().behaviour_of<AdsController>(f.w().first(o_ads_controller)); }
  TempDir dir;
  HeadlessGame f{dir.path().string()};
};

TEST(Pause, FreezesEveryInstanceAndResumeGoesOnWhereItStood) {
  PausedFight p;
  // The start banner shows from its frame 50 and lets the fighters act at its frame 170.
  while (p.f.w().first(o_hud_txt_start)->timer(1) != 72) p.f.run(1);
  set_control_shake(p.f.w(), 30);  // still swinging when the room freezes
  p.tap(o_boton_pausa);            // its release comes in the banner's frame 100
  for (TypeId t : {o_hud_txt_start, o_parent_p1, o_parent_pc, o_control, o_android_control,
                   o_ads_controller, o_boton_pausa})
    EXPECT_FALSE(p.f.w().exists(t)) << "frozen instances are invisible: " << t;
  for (TypeId t : {o_pausa, o_boton_reanudar, o_boton_reiniciar, o_boton_quitar})
    EXPECT_EQ(p.f.w().count(t), 1) << t;
  EXPECT_EQ(p.keys(), 12) << "the keys stay registered";
  p.f.run(300);
  bool drew_title = false;
  for (const DrawCall& d : p.f.renderer.calls()) {
    drew_title |= d.kind == DrawCall::Text && d.text == "PAUSE";
    EXPECT_NE(d.sprite, spr::s_arvel_stand) << "nothing of the room is drawn";
  }
  EXPECT_TRUE(drew_title);
  EXPECT_EQ(p.f.renderer.view().angle, 0) << "the pause screen is drawn level";
  EXPECT_TRUE(p.f.audio.is_sound_playing(snd::sn_map_1)) << "the music plays on";

  p.tap(o_boton_reanudar);  // frame R is the release's
  for (TypeId t : {o_pausa, o_boton_reanudar, o_boton_reiniciar, o_boton_quitar})
    EXPECT_FALSE(p.f.w().exists(t)) << t;
  ASSERT_TRUE(p.f.w().exists(o_hud_txt_start));
  EXPECT_EQ(p.f.w().first(o_hud_txt_start)->timer(1), 70);
  int held = 0;
  while (p.player()->move == 0 && held < 200) ++held, p.f.run(1);
  EXPECT_EQ(held, 70) << "the banner's remaining 70 frames";
}

// Where each button and the title stand on the view: the pause button at the top centre, the
// pause screen's buttons 30 px above the bottom, restart and quit 64 px either side of resume.
TEST(Pause, TheButtonsAndTheTitleStandAtTheirPlacesOnTheView) {
  PausedFight p;
  p.f.run(200);
  const auto expect_at = [&](TypeId t, double dx, double y) {
    const View& v = p.f.w().view();
    const Instance* b = p.f.w().first(t);
    ASSERT_NE(b, nullptr) << t;
    EXPECT_DOUBLE_EQ(b->x, v.x + v.w / 2 + dx) << t;
    EXPECT_DOUBLE_EQ(b->y, y) << t;
  };
  expect_at(o_boton_pausa, 0, p.f.w().view().y + 30);
  p.tap(o_boton_pausa);
  const View& v = p.f.w().view();
  expect_at(o_boton_reanudar, 0, v.y + v.h - 30);
  expect_at(o_boton_reiniciar, -64, v.y + v.h - 30);
  expect_at(o_boton_quitar, 64, v.y + v.h - 30);
  int titles = 0;
  for (const DrawCall& d : p.f.renderer.calls()) {
    if (d.kind != DrawCall::Text || d.text != "PAUSE") continue;
    ++titles;
    EXPECT_DOUBLE_EQ(d.x, v.x + v.w / 2);
    EXPECT_DOUBLE_EQ(d.y, v.y + 64) << "its top";
    EXPECT_EQ(d.font, 2);
    EXPECT_EQ(d.halign, HAlign::Center);
    EXPECT_EQ(d.valign, VAlign::Top);
    EXPECT_EQ(d.colours[0], kWhite);
  }
  EXPECT_EQ(titles, 1);
}

TEST(Pause, RestartKeepsTheFormAndTheSpentItemAndWakesWhatLivesAcrossRooms) {
  PausedFight p;
  const TypeId braskel = main_object(2, Side::Player);
  p.f.run(10);
  p.f.g().p1obj = braskel;  // as a transformation leaves it
  p.f.g().itemusado = 1;
  p.f.g().objitem[2] = 0;
  p.f.g().p1hp = 50;
  p.tap(o_boton_pausa);
  p.tap(o_boton_reiniciar);
  p.f.run(1);
  EXPECT_EQ(p.f.room(), "rm_map_1");
  EXPECT_FALSE(p.f.w().exists(o_pausa));
  EXPECT_EQ(p.f.w().first(o_parent_p1)->type, braskel);
  EXPECT_EQ(p.f.g().itemusado, 1);
  EXPECT_DOUBLE_EQ(p.f.g().p1hp, p.f.g().p1maxhp);
  EXPECT_EQ(p.f.w().count(o_control), 1);
  EXPECT_EQ(p.f.w().count(o_boton_pausa), 1);
  EXPECT_EQ(p.keys(), 12);
  ASSERT_NE(p.ads(), nullptr) << "the advert controller is awake";
  p.f.run(200);
  p.f.g().pchp = 0;  // the next knock-out asks it for an advert
  p.f.run(2);
  EXPECT_EQ(p.ads()->polling_count, 5) << "it answered";
}

// A pause after a knock-out holds the end banner where it stood; a restart from it starts a
// fresh fight without paying the win a second time.
TEST(Pause, DuringTheEndBannerItHoldsTheCountAndARestartPaysNothingMore) {
  for (bool restart : {false, true}) {
    PausedFight p;
    p.f.run(200);
    const double money = p.f.g().money;
    p.f.g().pchp = 0;
    p.f.run(50);  // the knock-out's frame and 49 more of the banner's 180
    ASSERT_DOUBLE_EQ(p.f.g().money, money + 35);
    p.tap(o_boton_pausa);  // the tap's two frames still count: 52 played
    p.f.run(300);
    EXPECT_EQ(p.f.room(), "rm_map_1");
    if (restart) {
      p.tap(o_boton_reiniciar);
      p.f.run(300);
      EXPECT_EQ(p.f.room(), "rm_map_1");
      EXPECT_EQ(p.f.w().count(o_hud_txt_end), 0);
      EXPECT_DOUBLE_EQ(p.f.g().pchp, p.f.g().pcmaxhp);
    } else {
      p.tap(o_boton_reanudar);
      int frames = 0;
      while (p.f.room() == "rm_map_1" && frames < 400) ++frames, p.f.run(1);
      EXPECT_EQ(frames, 129) << "181 frames of play from the knock-out's";
      EXPECT_EQ(p.f.room(), "rm_menu");
    }
    EXPECT_DOUBLE_EQ(p.f.g().money, money + 35) << "paid once, restart " << restart;
  }
}

TEST(Pause, QuitGoesThroughTheAdvertRoomAndATournamentOffersNoRestart) {
  PausedFight p;
  p.f.w().create(o_tournament, 0, 0);
  p.f.run(1);
  p.tap(o_boton_pausa);
  EXPECT_EQ(p.f.w().count(o_boton_reanudar), 1);
  EXPECT_EQ(p.f.w().count(o_boton_quitar), 1);
  EXPECT_EQ(p.f.w().count(o_boton_reiniciar), 0) << "no restart in a tournament";
  p.tap(o_boton_quitar);
  EXPECT_EQ(p.f.room(), "rm_showad");
  EXPECT_EQ(p.keys(), 0);
  p.f.run(3);
  EXPECT_EQ(p.f.room(), "rm_menu");
  EXPECT_FALSE(p.f.w().exists(o_tournament)) << "the advert room ended it";
  ASSERT_NE(p.ads(), nullptr);
  p.f.w().goto_room(room::rm_map_2);
  p.f.run(1);
  EXPECT_EQ(p.keys(), 12) << "one set, not two";
}

}  // namespace
}  // namespace qv::test
