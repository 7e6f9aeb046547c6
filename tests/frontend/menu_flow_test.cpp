// The game played from its menu by taps: into a fight and back, and the back button's routes.
#include <gtest/gtest.h>

#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "engine/log.h"
#include "engine/prompt/scripted_prompts.h"
#include "frontend/char_select.h"
#include "frontend/front_end_numbers.h"
#include "frontend/map_select.h"
#include "frontend/menu_button.h"
#include "frontend/menu_objects.h"
#include "tests/frontend/menu_fixture.h"
#include "tests/support/case_names.h"

namespace qv::test {
namespace {

using namespace obj;

// start_in_menu runs a single frame, so that frame has to open the menu room, place its buttons
// and start the music.
TEST(MenuFlow, StartsInTheMainMenuAfterOneFrame) {
  MenuGame f;
  f.start_in_menu();
  EXPECT_EQ(f.room(), "rm_menu");
  EXPECT_EQ(f.w().count(o_button_quickmatch), 1);
  EXPECT_TRUE(f.audio.is_sound_playing(snd::sn_music_menu1));
  // From one menu room to the next the music plays on: it was started once.
  for (TypeId to : {o_button_settings, o_button_shop}) {
    // Each tap runs two frames and looks its button up in the current room. nth throws when there
    // is none, so a visit that fails to open or to return ends the test here.
    f.tap(to);
    f.tap(o_button_back);
  }
  ASSERT_EQ(f.room(), "rm_menu");
  // The history also holds sounds that have ended, so a stop and restart between rooms would count
  // as 2 here, which is_sound_playing alone could not show.
  int starts = 0;
  for (const auto& p : f.audio.history()) starts += p.sound == snd::sn_music_menu1;
  EXPECT_EQ(starts, 1);
}

// Quick match, fighter 1 against fighter 1 picked by taps, the map arrows tried at both ends
// (they click and stay), and Done on the fourth map, without a click.
TEST(MenuFlow, QuickMatchReachesTheFourthMapWithBothRecordsLoaded) {
  MenuGame f;
  f.start_in_menu();
  f.tap(o_button_quickmatch);
  ASSERT_EQ(f.room(), "rm_char_sel");
  // The first pick goes to the player. Done then moves turno to 2, and the same face tapped again
  // goes to the opponent; without a pick, Done would stay in this room.
  f.tap_face(8);  // fighter 1 stands at display position 8
  f.tap(o_button_go);
  EXPECT_EQ(f.w().first_behaviour<DoneButton>(o_button_go)->turno, 2);
  f.tap_face(8);
  f.tap(o_button_go);
  ASSERT_EQ(f.room(), "rm_map_sel");
  f.run(1);
  // This reference is held across the arrow taps, which stay in the room. It is not read after the
  // last Done, which leaves for the fight.
  const Instance& picker = f.nth(o_map_sel);
  EXPECT_EQ(f.nth(o_map_sel_izq).image_alpha, 0.5);
  EXPECT_EQ(f.nth(o_map_sel_der).image_alpha, 1);
  int clicks = f.clicks();
  f.tap(o_map_sel_izq);
  EXPECT_EQ(f.clicks(), clicks + 1);
  EXPECT_EQ(picker.image_index, 0);
  // The picture goes 0, 1, 2, 3 and the fourth tap leaves it at 3. The picker's map is a separate
  // number: picture 3 goes with map 19 and the room rm_map_4.
  for (int i = 0; i < 4; ++i) f.tap(o_map_sel_der);  // the fourth stays on the last map
  f.run(1);
  EXPECT_EQ(picker.image_index, 3);
  EXPECT_EQ(f.w().first_behaviour<MapPicker>(o_map_sel)->map, 19);
  EXPECT_EQ(f.nth(o_map_sel_der).image_alpha, 0.5);
  EXPECT_EQ(f.nth(o_map_sel_izq).image_alpha, 1);
  // Counted afresh, because the arrow taps since the last count click too.
  clicks = f.clicks();
  f.tap(o_button_map_sel_go);
  EXPECT_EQ(f.room(), "rm_map_4");
  EXPECT_EQ(f.clicks(), clicks) << "Done starts the fight without a click";
  EXPECT_EQ(f.g().p1obj, main_object(1, Side::Player));
  EXPECT_EQ(f.g().pcobj, main_object(1, Side::Computer));
  EXPECT_EQ(f.g().practice, 0);
  EXPECT_TRUE(f.w().exists(o_control));
}

// Practice shares the character select room with quick match, so the flag is what tells them
// apart. Going back has to clear it, or a quick match started next would still be practice.
TEST(MenuFlow, PracticeThenBackClearsPractice) {
  MenuGame f;
  f.start_in_menu();
  f.tap(o_button_practice);
  ASSERT_EQ(f.room(), "rm_char_sel");
  EXPECT_EQ(f.g().practice, 1);
  f.tap(o_button_back);
  EXPECT_EQ(f.room(), "rm_menu");
  EXPECT_EQ(f.g().practice, 0);
}

// A lost fight goes through the advert room to the menu; the knock-out asked for an advert.
TEST(MenuFlow, KnockOutReturnsToTheMenuThroughTheAdvertRoom) {
  // Each outcome gets a fresh game, and no map arrow is tapped, so both fights take place on the
  // first map.
  for (bool win : {false, true}) {
    MenuGame f;
    f.start_in_menu();
    f.tap(o_button_quickmatch);
    f.tap_face(8);
    f.tap(o_button_go);
    f.tap_face(8);
    f.tap(o_button_go);
    f.tap(o_button_map_sel_go);
    ASSERT_EQ(f.room(), "rm_map_1");
    f.run(5);
    // A loss runs with gain 1 and a win with gain 0, so music that came back at a fixed gain would
    // fail one of the two passes.
    f.g().musica = win ? 0 : 1;  // the menu music takes the gain it finds
    (win ? f.g().pchp : f.g().p1hp) = 0;
    // A room is noted only when it differs from the last one noted, so the list gives the route
    // and not the frames spent in each room. The 200 frames must be enough to reach the menu.
    std::vector<std::string> rooms{f.room()};
    for (int i = 0; i < 200; ++i) {
      f.run(1);
      if (f.room() != rooms.back()) rooms.push_back(f.room());
    }
    const std::vector<std::string> lost{"rm_map_1", "rm_showad", "rm_menu"},
        won{"rm_map_1", "rm_menu"};
    EXPECT_EQ(rooms, win ? won : lost);
    EXPECT_EQ(f.g().p1obj, kNone) << "the menu's reset ran";
    EXPECT_TRUE(f.audio.is_sound_playing(snd::sn_music_menu1)) << "the menu music is back";
    // Other sounds may be playing as well, so only the menu music is compared. The check above
    // makes sure there is one, since this loop would pass with nothing to compare.
    for (const auto& p : f.audio.playing())
      if (p.sound == snd::sn_music_menu1) {
        EXPECT_EQ(p.gain, f.g().musica);
      }
  }
}

// The seven main-menu buttons: caption in each language and where a tap leads. Credits stays,
// after its three boxes.
TEST(MenuFlow, MainMenuCaptionsAndWays) {
  struct Way {
    TypeId button;
    const char *es, *en, *pt, *to;
  };
  // clang-format off
  const Way ways[] = {
    {o_button_quickmatch, "Partida rapida", "Quick match",  "Batalha rapida", "rm_char_sel"},
    {o_button_tournament, "Torneo",         "Tournament",   "Torneio",        "rm_char_sel"},
    {o_button_practice,   "Practica",       "Practice",     "Praticar",       "rm_char_sel"},
    {o_button_settings,   "Configuracion",  "Settings",     "Configuracao",   "rm_settings"},
    {o_button_shop,       "Tienda",         "Shop",         "Loja",           "rm_shop_sel"},
    {o_button_credits,    "Creditos",       "Credits",      "Credits",        "rm_menu"},
    {o_button_servers,    "Partida online", "Online match", "Batalha online", "rm_server_list"},
  };
  // clang-format on
  for (const char* lang : {"es", "en", "pt"}) {
    // A tap usually leaves the menu, so each button in each language has a game of its own, and
    // the caption is read before the tap.
    for (const Way& way : ways) {
      MenuGame f("", lang);
      f.start_in_menu();
      const std::string l = lang, want = l == "es" ? way.es : l == "en" ? way.en : way.pt;
      EXPECT_EQ(f.w().behaviour_of<MenuButton>(&f.nth(way.button))->txt, want) << lang;
      f.tap(way.button);
      EXPECT_EQ(f.room(), way.to) << want;
      // Credits ends in the room it started from, so the room check would pass even if the tap did
      // nothing. The recorded boxes show that it acted.
      if (way.button != o_button_credits) continue;
      const auto& boxes = dynamic_cast<ScriptedPrompts&>(f.prompts()).records();
      ASSERT_EQ(boxes.size(), 3u);
      // rfind with start 0 can match only at the very beginning, so a result of 0 means the
      // caption starts with this text, whatever names follow.
      EXPECT_EQ(boxes[1].caption.rfind("Sprites by: ", 0), 0u);
      EXPECT_EQ(boxes[2].caption.rfind("Music by: ", 0), 0u);
    }
  }
}

// Each titled room's title in each language, set when the room is entered.
TEST(MenuFlow, RoomTitlesFollowTheLanguage) {
  struct Title {
    const char* room;
    const char* es;
    const char* en;
    const char* pt;
  };
  // clang-format off
  const Title titles[] = {
    {"rm_map_sel",        "Elige un escenario",              "Choose a scenario",             "Escolha um cenario"},
    {"rm_tournament_sel", "Elige la cantidad de luchadores", "Choose the amount of fighters", "Escolha o numero de lutadores"},
    {"rm_settings",       "Configuracion",                   "Settings",                      "Configuracao"},
    {"rm_shop_sel",       "Tiendas",                         "Shops",                         "Lojas"},
    {"rm_shop_char",      "TIENDA",                          "SHOP",                          "LOJA"},
    {"rm_shop_items",     "TIENDA",                          "SHOP",                          "LOJA"},
    {"rm_server_list",    "Servidores",                      "Servers",                       "Servidores"},
  };
  // clang-format on
  for (const char* lang : {"es", "en", "pt"}) {
    MenuGame f("", lang);
    f.start_in_menu();
    EXPECT_FALSE(f.w().exists(o_txt_menu)) << "the main menu has no title";
    for (const Title& t : titles) {
      // Rooms are entered by number, one after another in the same game. Exactly one title must
      // exist after each, so a title carried over from the room before would be caught as a second
      // one.
      f.w().goto_room(room::number_of(t.room));
      f.run(1);
      const std::string l = lang, want = l == "es" ? t.es : l == "en" ? t.en : t.pt;
      ASSERT_EQ(f.w().count(o_txt_menu), 1) << t.room;
      EXPECT_EQ(f.w().first_behaviour<RoomTitle>(o_txt_menu)->txt, want) << t.room << " " << lang;
    }
  }
}

// The button contract: where a press and a release land, and the menu gate.
struct Contract {
  const char* what;
  // Whether the finger goes down and comes up over the button; false uses a point near the
  // display's corner.
  bool press_on, release_on;
  double usemenu;
  TypeId button;
  // The picture after the press frame, before the finger moves.
  double frame_while_held;
  // True means both that the room changed and that exactly one click sounded.
  bool acted;
};

class ButtonContract : public ::testing::TestWithParam<Contract> {};

// Press, move and release each get their own frame. The place of the release decides the action:
// pressing off and releasing on acts though the picture stayed 0, while pressing on and releasing
// off shows picture 1 and does nothing.
TEST_P(ButtonContract, PressPictureReleaseAction) {
  const Contract& c = GetParam();
  MenuGame f;
  f.start_in_menu();
  // The back cases start from the settings room. This tap must come before usemenu is set, since a
  // shut gate would stop the settings button itself.
  if (c.button == o_button_back) {
    f.tap(o_button_settings);
    ASSERT_EQ(f.room(), "rm_settings");
  }
  // With the gate at 0 the menu button does not even show its pressed picture, while the back
  // button shows it and still does not act.
  f.g().usemenu = c.usemenu;
  const std::string start = f.room();
  Instance& b = f.nth(c.button);
  const Touch on = screen_point(f.w(), b), off{0, 5, 5};
  const int clicks = f.clicks();
  const Touch down = c.press_on ? on : off;
  f.w().input().touch_down(0, down.x, down.y);
  f.run(1);
  EXPECT_EQ(b.image_index, c.frame_while_held);
  if (c.release_on)
    f.w().input().touch_move(0, on.x, on.y);
  else
    f.w().input().touch_move(0, off.x, off.y);
  f.run(1);
  f.w().input().touch_up(0);
  f.run(1);
  EXPECT_EQ(f.room() != start, c.acted);
  EXPECT_EQ(f.clicks() - clicks, c.acted ? 1 : 0);
  // The button is read again only if the room stayed, as a room change may have removed the
  // instance behind the reference.
  if (f.room() == start) {
    EXPECT_EQ(b.image_index, 0) << "any release shows the normal picture";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ButtonContract, ::testing::Values(
//          what                      press  release usemenu button             held acted
  Contract{"press and release on",    true,  true,   1,      o_button_quickmatch, 1,   true},
  Contract{"press on, release off",   true,  false,  1,      o_button_quickmatch, 1,   false},
  Contract{"press off, release on",   false, true,   1,      o_button_quickmatch, 0,   true},
  Contract{"gate shut: menu button",  true,  true,   0,      o_button_quickmatch, 0,   false},
  Contract{"gate shut: back button",  true,  true,   0,      o_button_back,     1,   false},
  Contract{"gate open: back button",  true,  true,   1,      o_button_back,     1,   true}),
  NameBy<&Contract::what>{});
// clang-format on

// The back button's routes by room, client and chosen fighter.
struct BackRoute {
  const char* room;
  bool client;
  // The chosen fighter, or kNone. With a client in rm_char_sel it decides the route: 17 leads to
  // rm_client and keeps the client, kNone leads to rm_menu and ends it.
  double p1obj;
  const char* to;
  bool client_after;
  // The test sets servoficial to 1 before the tap; of these routes only the one out of rm_client
  // brings it to 0.
  double servoficial_after;
};

class BackButton : public ::testing::TestWithParam<BackRoute> {};

TEST_P(BackButton, GoesByTheRoom) {
  const BackRoute& c = GetParam();
  MenuGame f;
  f.start_in_menu();
  f.w().goto_room(room::number_of(c.room));
  f.run(1);
  // The client, tournament and globals are set up after the room is entered, because the menu's
  // reset clears p1obj and would undo an earlier choice.
  if (c.client) f.w().create(o_client, 0, 0);
  f.w().create(o_tournament, 0, 0);
  f.g().p1obj = c.p1obj;
  f.g().servoficial = 1;
  // Gives the tap a button even in a room that places none; if the room has its own, nth takes the
  // one created first.
  f.w().create(o_button_back, 100, 100);
  f.tap(o_button_back);
  EXPECT_EQ(f.room(), c.to);
  EXPECT_EQ(f.w().exists(o_client), c.client_after);
  EXPECT_FALSE(f.w().exists(o_tournament)) << "a running tournament always ends";
  EXPECT_EQ(f.g().servoficial, c.servoficial_after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Routes, BackButton, ::testing::Values(
//          room               client p1obj  to           client after  servoficial after
  BackRoute{"rm_char_sel",  false, kNone, "rm_menu",     false, 1},
  BackRoute{"rm_char_sel",  true,  kNone, "rm_menu",     false, 1},
  BackRoute{"rm_char_sel",  true,  17,    "rm_client",   true,  1},
  BackRoute{"rm_client",    true,  17,    "rm_menu",     false, 0},
  BackRoute{"rm_event",     true,  17,    "rm_client",   true,  1},
  BackRoute{"rm_settings",  false, kNone, "rm_menu",     false, 1},
  BackRoute{"rm_tournament_sel", false, 17, "rm_menu",   false, 1},
  BackRoute{"rm_tournament_4", false, 17, "rm_menu",     false, 1}),
  [](const auto& info) {
    const BackRoute& c = info.param;
    // Test names must be unique within the suite, and three rows share rm_char_sel. The suffixes
    // separate them, as in rm_char_sel_connected and rm_char_sel_connected_with_a_fighter.
    return std::string(c.room) + (c.client ? "_connected" : "") +
           (c.p1obj != kNone ? "_with_a_fighter" : "");
  });
// clang-format on

}  // namespace
}  // namespace qv::test
