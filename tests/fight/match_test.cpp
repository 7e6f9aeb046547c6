// The match controller: set-up, start banner, knock-out, reward, routes and the camera.
#include <gtest/gtest.h>

#include "core/effects/effect_types.h"
#include "core/fighter/fight_types.h"
#include "core/match/match_types.h"
#include "engine/services/achievements.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"
#include "tests/support/case_names.h"
#include "tests/support/files.h"

#include <fstream>
#include <sstream>

#include "core/match/camera.h"
#include "core/match/control.h"
#include "frontend/ads_controller.h"
#include "frontend/money_popup.h"
#include "tests/support/game_fixture.h"
#include "tests/support/neighbour_doubles.h"

namespace qv::test {
namespace {

// An achievement with no record counts as 0, so a test can expect 0 for one that was left alone
// without testing for null first.
int increments_of(HeadlessGame& f, const char* name) {
  const LocalAchievements::Record* r = f.achievements().find(name);
  return r ? r->increments : 0;
}

// No frame is run here after start_fight, so these are the values that call itself leaves behind.
TEST(MatchSetUp, BothFightersStandFrozenAtTheirMarkersWithFullLife) {
  HeadlessGame f;
  f.start_fight("rm_map_2");
  Instance* p = f.w().first(obj::o_parent_p1);
  Instance* c = f.w().first(obj::o_parent_pc);
  ASSERT_TRUE(p && c);
  EXPECT_EQ(p->type, obj::o_p1_arvel);
  EXPECT_EQ(c->type, obj::o_pc_arvel);
  // A negative x scale mirrors the picture: the computer's fighter faces left, towards the player.
  EXPECT_DOUBLE_EQ(c->image_xscale, -1);
  EXPECT_DOUBLE_EQ(f.g().p1hp, 2300);
  EXPECT_DOUBLE_EQ(f.g().pcki, 0);
  EXPECT_EQ(f.w().count(obj::o_hud_txt_start), 1);
  EXPECT_EQ(f.w().count(obj::o_p1_aura), 1);
  EXPECT_EQ(f.w().count(obj::o_bk_2), 1);
}

// Maps 3 and 4 cross over: rm_map_3 shows o_bk_4, rm_map_4 shows o_bk_3 with map 1's music.
TEST(MatchSetUp, EachMapRoomStartsItsBackgroundAndLoopsItsMusicAtTheMusicGain) {
  struct Case {
    const char* room;
    TypeId background;
    SoundId music;
    // Serves twice: it goes into the globals before the launch and is expected back as the gain of
    // the loop. The 0 in the second row shows that a muted room still starts its track.
    double musica;
  } cases[] = {{"rm_map_1", obj::o_bk_1, snd::sn_map_1, 1},
               {"rm_map_2", obj::o_bk_2, snd::sn_map_2, 0},
               {"rm_map_3", obj::o_bk_4, snd::sn_map_3, 1},
               {"rm_map_4", obj::o_bk_3, snd::sn_map_1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    HeadlessGame f;
    f.start();
    // Has to be set before the launch, because the gain is checked after a single frame in the
    // room.
    f.g().musica = c.musica;
    ASSERT_TRUE(launch_fight(f.game, FightRequest{1, 1, c.room, 2}));
    f.run(1);
    // The four backgrounds are each counted, so a room that made the right one and a second one
    // beside it would fail too.
    for (TypeId bk : {obj::o_bk_1, obj::o_bk_2, obj::o_bk_3, obj::o_bk_4})
      EXPECT_EQ(f.w().count(bk), bk == c.background ? 1 : 0) << "background " << bk;
    int tracks = 0;
    for (const RecordingAudio::Playing& p : f.audio.playing()) {
      // Sounds other than the three map tracks are passed over, since they say nothing about the
      // room's music.
      if (p.sound != snd::sn_map_1 && p.sound != snd::sn_map_2 && p.sound != snd::sn_map_3)
        continue;
      ++tracks;
      EXPECT_EQ(p.sound, c.music);
      EXPECT_TRUE(p.loop);
      EXPECT_EQ(p.priority, 1000);
      EXPECT_DOUBLE_EQ(p.gain, c.musica);
    }
    // Without this count the expectations inside the loop would also pass when no track plays at
    // all; it rules out two overlapping tracks as well.
    EXPECT_EQ(tracks, 1);
  }
}

// Each change is pinned from both sides: the frame before it must still show the old state, the
// frame itself the new one.
TEST(StartBanner, ShowsAt50ReleasesAt170AndGoesAt235) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  Instance* banner = f.w().first(obj::o_hud_txt_start);
  ASSERT_NE(banner, nullptr);
  auto* p = f.state(obj::o_parent_p1);
  const std::int64_t created = f.w().frame();
  // Takes a frame number counted from the banner's creation, not a duration: once at 50,
  // run_to(169) runs 119 frames. Calls must come in rising order, or the difference would be
  // negative.
  auto run_to = [&](std::int64_t n) { f.run(static_cast<int>(created + n - f.w().frame())); };
  run_to(49);
  EXPECT_FALSE(banner->visible);
  run_to(50);
  EXPECT_TRUE(banner->visible);
  EXPECT_DOUBLE_EQ(banner->image_index, 0);
  run_to(169);
  // A move of 0 holds the fighter, 1 lets it act. The release comes in the same frame as the
  // banner's second picture, which is why both are checked at 170.
  EXPECT_EQ(p->move, 0);
  run_to(170);
  EXPECT_DOUBLE_EQ(banner->image_index, 1);
  EXPECT_EQ(p->move, 1);
  run_to(234);
  EXPECT_TRUE(f.w().exists(obj::o_hud_txt_start));
  run_to(235);
  // Asked of the world and not of the banner pointer, which is not read again once the instance is
  // due to go.
  EXPECT_FALSE(f.w().exists(obj::o_hud_txt_start));
}

// A form change asks nothing of `move`: W while the start banner holds the fighters changes
// the form at once, the new form is held like the old one until the banner lets go, and the
// energy meets the new form's smaller maximum from the next step on.
TEST(StartBanner, AFormChangedWhileHeldStaysHeldAndMeetsItsOwnMaximum) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  const std::int64_t created = f.w().frame();
  auto run_to = [&](std::int64_t n) { f.run(static_cast<int>(created + n - f.w().frame())); };
  run_to(5);
  f.g().p1ki = 375;  // fighter 1's maximum; fighter 36's is 350
  f.w().input().key_event(key::kW, true);
  // Right stays down for the rest of the test while W is let go after one frame. From here on the
  // hold alone keeps the new form from walking.
  f.w().input().key_event(key::kRight, true);
  f.run(1);
  f.w().input().key_event(key::kW, false);
  // Looked up after the change, so that p stands for the new form; the same pointer is expected
  // again at frame 169.
  Instance* p = f.w().first(obj::o_parent_p1);
  ASSERT_EQ(p->type, obj::o_p1_jasmor);
  const double x = p->x;
  // The change itself leaves the energy at 375; it takes this further step to cut it to 350.
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().p1ki, 350);
  run_to(169);
  EXPECT_EQ(f.w().first(obj::o_parent_p1), p);
  EXPECT_DOUBLE_EQ(p->x, x) << "held with right pressed";
  run_to(170);
  EXPECT_GT(p->x, x) << "walks once the banner lets go";
}

// The pair is the difficulty and the money a win pays at it.
class Reward : public ::testing::TestWithParam<std::pair<int, double>> {};

TEST_P(Reward, AWinPaysByDifficultyAndSavesAtOnce) {
  auto [difficulty, reward] = GetParam();
  HeadlessGame f;
  f.start_fight("rm_map_3", difficulty);
  f.run(1);
  const double money = f.g().money;
  // Life is set to 0 directly, so the next frame's knock-out test finds the computer beaten
  // without a blow being struck.
  f.g().pchp = 0;
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().money, money + reward);
  std::string ini = read_file(f.save_dir() / "quarvexgame.ini");
  // The cast to int matters: to_string of a double writes six decimals, such as 25.000000, and the
  // text looked for here carries a whole number.
  EXPECT_NE(ini.find("Money = " + std::to_string(static_cast<int>(money + reward))),
            std::string::npos)
      << ini;
  Instance* end = f.w().first(obj::o_hud_txt_end);
  ASSERT_NE(end, nullptr);
  // The end banner's picture tells the result: 0 for a win, 1 for a loss.
  EXPECT_DOUBLE_EQ(end->image_index, 0);
  EXPECT_EQ(increments_of(f, "ach_wins_a"), 1);
  auto* popup = f.w().first_behaviour<MoneyPopupFields>(obj::o_hud_add_money);
  ASSERT_NE(popup, nullptr) << "the front end's money popup shows the reward";
  EXPECT_DOUBLE_EQ(popup->txt, reward);
  // The computer's life is still 0 in this frame, so the win condition holds again. The money
  // staying put shows that the reward hangs on the moment of the knock-out and not on the life
  // being 0.
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().money, money + reward) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Reward,
                         ::testing::Values(std::pair{1, 25.0}, std::pair{2, 35.0},
                                           std::pair{3, 50.0}),
                         [](const auto& info) {
                           // Gives names such as difficulty2 in place of a bare index; GoogleTest
                           // wants letters, digits and underscores here.
                           return "difficulty" + std::to_string(info.param.first);
                         });

TEST(KnockOut, PracticeWinPaysNothingButAsksForAnAdvert) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  Instance* ads = f.w().first(obj::o_ads_controller);  // from the start room on
  ASSERT_NE(ads, nullptr);
  f.g().practice = 1;
  const double money = f.g().money;
  // A blow can take life past 0, so a value below 0 must end the fight just as an exact 0 does.
  f.g().pchp = -5;
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().money, money);
  EXPECT_TRUE(f.achievements().records().empty());
  EXPECT_EQ(f.w().behaviour_of<AdsController>(ads)->show_ads, 1);
  // Stronger than an unchanged sum: no Money entry exists, so the practice win did not write one.
  EXPECT_EQ(read_file(f.save_dir() / "quarvexgame.ini").find("Money"), std::string::npos);
}

TEST(KnockOut, ADoubleKnockOutIsALossAndLeadsToTheAdvertRoom) {
  HeadlessGame f;
  f.start_fight("rm_map_4");
  const double money = f.g().money;
  // Both lives reach 0 before the same step, so one frame has to choose between a win and a loss.
  // The loss is chosen: picture 1, one more loss, no win and no money.
  f.g().pchp = 0;
  f.g().p1hp = 0;
  f.run(1);
  Instance* end = f.w().first(obj::o_hud_txt_end);
  ASSERT_NE(end, nullptr);
  EXPECT_DOUBLE_EQ(end->image_index, 1);
  EXPECT_EQ(f.w().count(obj::o_hud_txt_end), 1);
  EXPECT_DOUBLE_EQ(f.g().money, money);
  EXPECT_EQ(increments_of(f, "ach_losses"), 1);
  EXPECT_EQ(increments_of(f, "ach_wins_a"), 0);
  // With the knock-out frame before them these make 180 frames, and the room still stands; the
  // next one, the banner's 180th, leaves it.
  f.run(179);  // the computer stays knocked out: every frame's win test finds the banner
  EXPECT_EQ(f.w().room_def().name, "rm_map_4");
  EXPECT_DOUBLE_EQ(f.g().money, money);
  EXPECT_EQ(increments_of(f, "ach_wins_a"), 0);
  EXPECT_DOUBLE_EQ(f.w().first(obj::o_hud_txt_end)->image_index, 1);
  f.run(1);
  EXPECT_EQ(f.w().room_def().name, "rm_showad");
}

struct Route {
  // Picks the branch that prepares the fight. "menu" matches neither branch and leaves a plain
  // offline fight.
  const char* setup;  // "menu", "tournament8", "client"
  const char* room;
  double reward;  // the controller's, at difficulty 2; the boss event pays its own later
};

class WinRoute : public ::testing::TestWithParam<Route> {};

TEST_P(WinRoute, TheEndBannerLeaves180FramesAfterAWin) {
  const Route& r = GetParam();
  HeadlessGame f;
  f.start_fight("rm_map_3");
  std::string setup = r.setup;
  // Stays unattached in the other two cases, where its wins must therefore still be 0 at the end.
  TestTournament tournament;
  if (setup == "tournament8") {
    // The number of players decides which tournament room the banner leads to, here
    // rm_tournament_8.
    tournament.players = 8;
    f.neighbours().tournament.attach(tournament);
  } else if (setup == "client") {
    f.w().create(obj::o_event, 0, 0);  // the boss event: fought offline, then the lobby
    // The client is connected on top of the event. A plain online fight would end differently;
    // with the event present the partner is sent no fight over.
    f.go_online();
  }
  const double money = f.g().money;
  f.g().pchp = 0;
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().money, money + r.reward) << "the controller's reward";
  f.run(179);
  EXPECT_EQ(f.w().room_def().name, "rm_map_3");
  f.run(1);
  EXPECT_EQ(f.w().room_def().name, r.room);
  EXPECT_EQ(tournament.wins, setup == "tournament8" ? 1 : 0);
  EXPECT_EQ(f.partner.fight_overs, 0) << "a boss-event fight sends no fight over";
}

// The 35 is the reward of difficulty 2, as in the Reward cases; a fight with the boss event gets 0
// from the controller.
INSTANTIATE_TEST_SUITE_P(Routes, WinRoute,
                         ::testing::Values(Route{"menu", "rm_menu", 35},
                                           Route{"tournament8", "rm_tournament_8", 35},
                                           Route{"client", "rm_client", 0}),
                         NameBy<&Route::setup>{});

TEST(KnockOut, AChargeHeldThroughTheEndBannerFallsSilentWhenTheRoomIsLeft) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  // The fighters are let go at the start banner's frame 170, so X pressed earlier would be ignored
  // and no charge sound would start.
  f.run(175);  // past the start banner's hold
  // X is not let go again, so the loop cannot have ended because of a key release.
  f.w().input().key_event(key::kX, true);
  f.run(3);
  ASSERT_TRUE(f.audio.is_sound_playing(snd::sn_charge_ki_2));
  f.g().p1hp = 0;
  // One frame for the knock-out and 180 for the end banner, which is the frame that changes the
  // room.
  f.run(181);  // frozen while charging: the loop plays on until the end banner leaves
  ASSERT_EQ(f.w().room_def().name, "rm_showad");
  EXPECT_FALSE(f.audio.is_sound_playing(snd::sn_charge_ki_2));
}

TEST(KnockOut, ABossEventWinCountsButPaysNothingAndALaterLossChangesNothing) {
  HeadlessGame f;
  f.start_fight("rm_map_3");  // the boss event's map room
  f.run(1);
  // The event is created once the fight is running, and the win still has to find it.
  Instance* ev = f.w().create(obj::o_event, 0, 0);
  f.go_online();
  const double money = f.g().money;
  f.g().pchp = 0;
  f.run(1);
  // The win sets the event's timer to its last frame, so it comes due in the next one.
  EXPECT_EQ(ev->timer(1), 1);
  EXPECT_DOUBLE_EQ(f.g().money, money);
  EXPECT_EQ(read_file(f.save_dir() / "quarvexgame.ini").find("Money"), std::string::npos);
  EXPECT_EQ(f.w().count(obj::o_hud_add_money), 0);
  EXPECT_EQ(increments_of(f, "ach_wins_c"), 1);
  // The player falls after the win is settled. The knock-out test must see that the end banner
  // already exists: no loss is counted, no second banner is made, and the first keeps its winning
  // picture.
  f.g().p1hp = 0;
  f.run(1);
  EXPECT_EQ(increments_of(f, "ach_losses"), 0);
  EXPECT_EQ(f.w().count(obj::o_hud_txt_end), 1);
  EXPECT_DOUBLE_EQ(f.w().first(obj::o_hud_txt_end)->image_index, 0);
}

// An online match in rm_map_1 with the client already connected.
TestPartner* start_online(HeadlessGame& f, int spawn) {
  f.start();
  f.run(1);
  TestPartner* client = &f.go_online();
  // Has to be in place before the launch, since set-up takes the side from it: 2 puts the local
  // fighter on the right, at the marker the computer has offline.
  client->spawn = spawn;
  // EXPECT and not ASSERT, because GoogleTest allows ASSERT just in functions that return void.
  EXPECT_TRUE(launch_fight(f.game, FightRequest{1, 1, "rm_map_1", 2}));
  f.run(2);
  return client;
}

TEST(Online, SetUpOnTheRightAndALifeBelowOnePercentIsALoss) {
  HeadlessGame f;
  TestPartner* client = start_online(f, 2);
  EXPECT_DOUBLE_EQ(client->life, 1);
  EXPECT_EQ(client->fights_started, 1);
  Instance* p = f.w().first(obj::o_parent_p1);
  ASSERT_NE(p, nullptr);
  // On the right the local fighter is mirrored, so that it faces its opponent.
  EXPECT_DOUBLE_EQ(p->image_xscale, -1);
  EXPECT_GT(p->x, 800) << "at the computer's marker";
  EXPECT_EQ(f.w().first(obj::o_parent_pc)->type, obj::o_online_player2);
  EXPECT_TRUE(f.w().exists(obj::o_arena_limits));
  EXPECT_TRUE(f.w().exists(obj::o_button_waiting_back));
  EXPECT_FALSE(f.w().exists(obj::o_hud_txt_start));
  f.g().p1maxhp = 1700;
  // One percent of 1700 is 17, so 16 falls just below the line. The step then sets the life to a
  // full 0 and the ordinary loss follows, with the same banner picture and achievement.
  f.g().p1hp = 16;  // 0.94 %
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().p1hp, 0);
  EXPECT_DOUBLE_EQ(f.w().first(obj::o_hud_txt_end)->image_index, 1);
  EXPECT_EQ(increments_of(f, "ach_losses"), 1);
}

TEST(Online, AWinPaysAHundredAndRemovesTheLimits) {
  HeadlessGame f;
  TestPartner* client = start_online(f, 1);
  const double money = f.g().money;
  // The opponent's life comes from the partner, so this is where it must be 0 for an online win,
  // not in pchp.
  client->life = 0;
  f.run(1);
  // The fight was launched at difficulty 2, which pays 35 offline; the online sum is a separate
  // one.
  EXPECT_DOUBLE_EQ(f.g().money, money + 100);
  // The limits hold the ring-out countdown, so once they are gone it cannot take the winner's
  // life.
  EXPECT_FALSE(f.w().exists(obj::o_arena_limits));
  EXPECT_DOUBLE_EQ(f.w().first(obj::o_hud_txt_end)->image_index, 0);
  EXPECT_EQ(increments_of(f, "ach_wins_a"), 0);
}

// The ring-out countdown the limits draw in font1 (black copy first), or nothing.
std::vector<DrawCall> countdown_texts(const HeadlessGame& f) {
  // Keeps the drawing order, so the last entry is the white copy that lies on top.
  std::vector<DrawCall> out;
  for (const DrawCall& c : f.renderer.last())
    if (c.kind == DrawCall::Text && c.font == 1) out.push_back(c);
  return out;
}

TEST(Online, TheSixtyFirstFrameOutsideTheLimitsTakesAllLife) {
  HeadlessGame f;
  start_online(f, 1);
  Instance* p = f.w().first(obj::o_parent_p1);
  const double rw = f.w().room_width(), rh = f.w().room_height();
  std::vector<std::string> shown;
  int frames = 0;
  // The bound of 100 ends the loop if the life is never taken; the count of 61 below then fails
  // instead of the test hanging.
  while (f.g().p1hp > 0 && frames < 100) {
    // Put back before each frame, so nothing that moves the fighter can carry it inside again. At
    // 50 it stands within the 80 px band at the left edge.
    p->x = 50;
    f.run(1);
    ++frames;
    const auto texts = countdown_texts(f);
    // An empty string keeps the list in step with the frames when no countdown is drawn, so
    // shown[n] always belongs to frame n + 1.
    shown.push_back(texts.empty() ? "" : texts.back().text);
    if (frames != 1) continue;
    // The first frame outside: the red bands, the limit lines and the countdown's place.
    std::vector<DrawCall> bands, lines;
    for (const DrawCall& c : f.renderer.last()) {
      // Red sits in the low byte of these colour values, so 0x0000FF is red.
      if (c.kind == DrawCall::Rectangle && c.colours[0] == 0x0000FF) bands.push_back(c);
      if (c.kind == DrawCall::Line) lines.push_back(c);
    }
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_DOUBLE_EQ(bands[0].alpha, 0.5);
    EXPECT_DOUBLE_EQ(bands[0].x2, 80);
    EXPECT_DOUBLE_EQ(bands[0].y2, rh);
    EXPECT_DOUBLE_EQ(bands[1].x, rw - 80);
    EXPECT_DOUBLE_EQ(bands[1].x2, rw);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].x, 80);
    EXPECT_DOUBLE_EQ(lines[1].x, rw - 80);
    EXPECT_EQ(lines[0].colours[0], kWhite);
    ASSERT_EQ(texts.size(), 2u);
    const View& v = f.renderer.view();
    const DrawCall &black = texts[0], &white = texts[1];
    EXPECT_EQ(black.colours[0], kBlack);
    EXPECT_EQ(white.colours[0], kWhite);
    // The text is placed by its right edge: its x plus the width of "0.98" in font 1 must give the
    // middle of the view.
    EXPECT_DOUBLE_EQ(white.x + f.renderer.text_width("0.98", 1), v.x + v.w / 2) << "right edge";
    EXPECT_DOUBLE_EQ(white.y, v.y + v.h / 2 - 24);
    // The black copy lies 2 px right and down of the white one, as its shadow.
    EXPECT_DOUBLE_EQ(black.x, white.x + 2);
    EXPECT_DOUBLE_EQ(black.y, white.y + 2);
  }
  EXPECT_EQ(frames, 61);
  ASSERT_EQ(shown.size(), 61u);
  // The count starts at 60 and is shown in seconds with two decimals. Frame 1 leaves 59, and 59/60
  // gives 0.98; frame 30 leaves 30, 0.50; frame 59 leaves 1, 0.02. Frame 60 leaves 0, and the life
  // goes in frame 61.
  EXPECT_EQ(shown[0], "0.98");
  EXPECT_EQ(shown[29], "0.50");
  EXPECT_EQ(shown[58], "0.02");
  EXPECT_EQ(shown[59], "0") << "a whole count has no decimals";
}

TEST(Online, SixtyFramesOutsideAndBackInsideStartsTheCountAfresh) {
  HeadlessGame f;
  start_online(f, 1);
  Instance* p = f.w().first(obj::o_parent_p1);
  auto* limits = f.w().first_behaviour<ArenaLimits>(obj::o_arena_limits);
  ASSERT_NE(limits, nullptr);
  const double inside = p->x, life = f.g().p1hp;
  // Sixty frames are the most that cost nothing: the count stands at exactly 0 and the next frame
  // outside would take the life.
  for (int n = 0; n < 60; ++n) {
    p->x = 50;
    f.run(1);
  }
  EXPECT_DOUBLE_EQ(limits->p1time, 0);
  EXPECT_DOUBLE_EQ(f.g().p1hp, life) << "the 60th frame outside still costs nothing";
  p->x = inside;
  f.run(1);
  // One frame inside puts the count back to the full 60 at once; it does not climb back step by
  // step.
  EXPECT_DOUBLE_EQ(limits->p1time, 60);
  p->x = f.w().room_width() - 50;
  f.run(1);
  EXPECT_DOUBLE_EQ(limits->p1time, 59) << "the right edge counts alike";
}

TEST(Regeneration, TheCurrentFormRegainsTenOrFifteenAndTheLimitHoldsInTheSameFrame) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.run(1);
  // Just the records are changed, not the fighters standing in the room, so the amounts regained
  // must come from the recorded form.
  f.g().p1obj = obj::main_object(6, Side::Player);
  f.g().pcobj = obj::main_object(6, Side::Computer);
  f.g().p1hp = f.g().p1maxhp - 30;
  // The computer regains 15 in this form, so 10 below its maximum would end 5 above it. The limit
  // must cut that off in the same frame. The player's 10 leaves it 20 short.
  f.g().pchp = f.g().pcmaxhp - 10;
  Instance* control = f.w().first(obj::o_control);
  // Runs exactly up to the tick, whatever is left on the timer after the frames already played.
  f.run(control->timer(0));
  EXPECT_DOUBLE_EQ(f.g().p1hp, f.g().p1maxhp - 20);
  EXPECT_DOUBLE_EQ(f.g().pchp, f.g().pcmaxhp);
  EXPECT_EQ(control->timer(0), 60);
  // Timers run before the step: knocked just below 0 in the frame before a tick, both sides
  // are above 0 again when the knock-out test looks.
  f.run(59);
  // One less than each side regains: -9 + 10 and -14 + 15 both give 1.
  f.g().p1hp = -9;
  f.g().pchp = -14;
  f.run(1);
  EXPECT_DOUBLE_EQ(f.g().p1hp, 1);
  EXPECT_DOUBLE_EQ(f.g().pchp, 1);
  EXPECT_FALSE(f.w().exists(obj::o_hud_txt_end));
}

TEST(KnockOut, ShowAdsWithoutAnAdvertControllerDoesNothing) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.g().p1hp = 0;
  f.run(2);
  EXPECT_TRUE(f.w().exists(obj::o_hud_txt_end));
}

TEST(Camera, ShiftsAQuarterOfTheDistanceAtMost150AndStaysInsideTheRoom) {
  struct Case {
    // The middle of the view; fight_camera returns its left edge, hence the 400, half of the 800
    // px width, added below.
    double px, cx, want_centre_x;
  };
  // 600 and 800 are 200 apart, so the centre moves 50 to 650. 400 and 1200 would move it 200, cut
  // to 150: 550. 700 and 500 move it the other way, by -50, to 650.
  for (const Case& c : {Case{600, 800, 650}, Case{400, 1200, 550}, Case{700, 500, 650}}) {
    CameraInput in{true, c.px, 540, c.cx, 540, 0, 0, 800, 400, 1600, 600, true};
    CameraPos pos = fight_camera(in);
    EXPECT_DOUBLE_EQ(pos.x + 400, c.want_centre_x) << c.px << " vs " << c.cx;
    // Centred on 540 the view would start at 340, but a 400 px view in a 600 px room can start at
    // 200 at most.
    EXPECT_DOUBLE_EQ(pos.y, 200) << "clamped to the room's bottom";
  }
  // The centre would be 50 + 50 = 100 and the left edge -300, so the left wall of the room holds
  // it at 0.
  CameraInput edge{true, 50, 540, 250, 540, 0, 0, 800, 400, 1600, 600, true};
  EXPECT_DOUBLE_EQ(fight_camera(edge).x, 0);
  // With the first flag false the fighters' zeros are not used and the pair 1500, -20 counts. It
  // is brought back to 1600 - 800 = 800 and to 0.
  CameraInput alone{false, 0, 0, 0, 0, 1500, -20, 800, 400, 1600, 600, true};
  CameraPos a = fight_camera(alone);
  EXPECT_DOUBLE_EQ(a.x, 800);
  EXPECT_DOUBLE_EQ(a.y, 0);
}

// A hurt state knocked downwards in the air falls at its knock-back speed; its landing sets
// the controller's shake to 3, which turns the view by 3, 2 and 1 degrees, either way.
TEST(Shake, AHurtStateLandingWhileFallingTurnsTheViewThreeTwoOne) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  f.run(1);
  auto* pc = f.state(obj::o_parent_pc);
  // Taken while the fighter stands, before the hurt state replaces it in the air.
  const double floor_y = pc->self().y;
  Instance* hurt =
      HitRules::become_hurt(*pc, HurtRequest{pc->self().x, floor_y - 100, 0, 9, 100, false});
  ASSERT_NE(hurt, nullptr);
  std::vector<double> ys, angles;
  bool impact = false;
  // 100 px at 9 a frame take about 12 frames; the rest leave time for the shake to run out.
  for (int n = 0; n < 16; ++n) {
    f.run(1);
    ys.push_back(hurt->y);
    // The swing may go either way, so its size alone is kept.
    angles.push_back(std::abs(f.w().view().angle));
    impact |= f.w().exists(obj::o_ef_explosion_piso);
  }
  // Two neighbouring frames exactly 9 apart show that no gravity is added to the fall.
  EXPECT_DOUBLE_EQ(ys[1] - ys[0], 9);
  EXPECT_DOUBLE_EQ(ys.back(), floor_y);
  EXPECT_TRUE(impact);
  // The landing frame, then the three frames the shake lasts.
  std::size_t landed = 0;
  while (landed < ys.size() && ys[landed] != floor_y) ++landed;
  // The slice below takes five entries from the landing on, so the landing must come early enough
  // for the last of them to exist.
  ASSERT_LT(landed + 4, angles.size());
  EXPECT_EQ(std::vector<double>(angles.begin() + landed, angles.begin() + landed + 5),
            (std::vector<double>{0, 3, 2, 1, 0}));
}

TEST(Shake, WithoutAControllerNothingHappens) {
  HeadlessGame f;
  f.start_arena();
  // Created directly, without a hit behind it, so the test has to supply the picture, the fall and
  // the timer itself.
  Instance* p = f.w().create(obj::o_p1_hurt, 500, 300);
  p->sprite_index = spr::s_arvel_hurt;
  p->set_motion(0, 12);
  // Longer than the 30 frames run below, so the timer cannot end the hurt state before it lands.
  p->set_timer(0, 100);
  bool impact = false;
  // From 300 to the floor at 540 are 240 px, 20 frames at 12, so 30 are enough.
  for (int n = 0; n < 30; ++n) {
    f.run(1);
    impact |= f.w().exists(obj::o_ef_explosion_piso);
  }
  EXPECT_TRUE(impact) << "landing while falling raises the floor impact";
  EXPECT_DOUBLE_EQ(p->y, 540);
  EXPECT_DOUBLE_EQ(p->vspeed(), 0);
}

// Every way out of a fight room leaves no on-screen key behind, so that a fight room entered
// again has exactly twelve: the knock-out route, a restart, and quitting from the pause.
TEST(OnScreenKeys, EveryWayOutOfTheFightRoomRemovesThem) {
  HeadlessGame f;
  f.start_fight("rm_map_1");
  // The same input object is read through each room change, so keys left behind by one room would
  // show up in the next count.
  InputState& in = f.w().input();
  EXPECT_EQ(in.virtual_key_count(), 12u);
  f.g().pchp = 0;  // knock-out: the end banner leaves for the menu
  // The knock-out's frame and the banner's 180.
  f.run(181);
  ASSERT_EQ(f.w().room_def().name, "rm_menu");
  EXPECT_EQ(in.virtual_key_count(), 0u);
  ASSERT_TRUE(launch_fight(f.game, FightRequest{1, 1, "rm_map_2", 2}));
  f.run(1);
  EXPECT_EQ(in.virtual_key_count(), 12u);
  // The room leaves and enters itself. Keys not taken away would add up to 24.
  f.w().restart_room();
  f.run(1);
  EXPECT_EQ(in.virtual_key_count(), 12u) << "a restart registers a fresh set, not a second";
  // The room is left while its instances are asleep, so removing the keys must not depend on one
  // of them still running its steps.
  f.w().deactivate_all();  // the pause, then quit to the menu
  f.w().goto_room(f.rooms().number_of("rm_menu"));
  f.run(1);
  EXPECT_EQ(in.virtual_key_count(), 0u);
}

}  // namespace
}  // namespace qv::test
