// The room order and the main menu's reset of both sides' choices.
#include <gtest/gtest.h>

#include "core/fighter_data.h"
#include "core/game.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "frontend/front_end_numbers.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// Checks the room table of a headless game and what entering a room does to the globals that hold
// both sides' choices. The first two tests only read the table, so they never start the game; the
// third starts it and moves between rooms by hand. Each test gets a new fixture, and dir stands
// before run because the game takes its path and has to be destroyed before the folder.
class Rooms : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::HeadlessGame run{dir.path()};
  Game& game = run.game;
};

TEST_F(Rooms, EveryRouteOfTheGameLeadsToARoomWithTheMenuView) {
  ASSERT_EQ(game.rooms.size(), room::kNames.size());
  for (const char* name :
       {"rm_menu",         "rm_char_sel",     "rm_map_sel",       "rm_tournament_sel",
        "rm_tournament_4", "rm_tournament_8", "rm_tournament_16", "rm_settings",
        "rm_shop_sel",     "rm_shop_char",    "rm_shop_items",    "rm_showad",
        "rm_server_list",  "rm_server",       "rm_client",        "rm_event",
        "rm_map_1",        "rm_map_2",        "rm_map_3",         "rm_map_4"}) {
    // The table's number has to equal the constant from room_numbers.h, since calls such as
    // goto_room(room::rm_menu) use the constant. ASSERT_NE guards the find() calls below, whose
    // result is dereferenced.
    RoomId id = game.rooms.number_of(name);
    ASSERT_NE(id, kNone) << name;
    EXPECT_EQ(id, room::number_of(name)) << name;
    EXPECT_EQ(game.rooms.find(id)->view.w, 800) << name;
    EXPECT_EQ(game.rooms.find(id)->view.h, 400) << name;
  }
  EXPECT_EQ(game.rooms.find(0)->name, "rm_init");
  EXPECT_EQ(game.rooms.next(0), game.rooms.number_of("rm_menu"));
  EXPECT_EQ(game.rooms.next(game.rooms.number_of("rm_menu")), game.rooms.number_of("rm_char_sel"));
  for (int k = 0; k < 4; ++k) {
    // The map rooms are numbered without a gap from 16: k = 3 gives rm_map_4 and 19.
    EXPECT_EQ(game.rooms.number_of("rm_map_" + std::to_string(k + 1)), 16 + k);
  }
}

TEST_F(Rooms, OnlyTheStartRoomHoldsInitAndOnlyTheMenuResetsTheChoices) {
  for (std::size_t id = 0; id < game.rooms.size(); ++id) {
    const RoomDef* room = game.rooms.find(static_cast<RoomId>(id));
    int init = 0, reset = 0;
    for (const RoomInstance& i : room->instances) {
      // Adds a bool, so a second o_init in the same room would count as 2 and fail.
      init += i.type == obj::o_init;
      reset += i.type == obj::o_menu_reset_stats;
    }
    EXPECT_EQ(init, room->name == "rm_init" ? 1 : 0) << room->name;
    EXPECT_EQ(reset, room->name == "rm_menu" ? 1 : 0) << room->name;
  }
}

TEST_F(Rooms, EnteringTheMenuForgetsTheChosenFightersButKeepsTheirRecords) {
  run.start();
  run.frames(1);
  Globals& g = game.g;
  scr_fighter_stats(game, 27, Side::Player);
  scr_fighter_stats(game, 28, Side::Computer);
  // 321 is neither the first life of 1000 nor the fighter's maximum of 2200, so both a reset and a
  // refill would show.
  g.practice = 1, g.itemusado = 1, g.p1hp = 321;

  // Passing through another room first shows that the menu resets the choices, not just a change
  // of room.
  game.world.goto_room(room::rm_char_sel);
  EXPECT_EQ(g.practice, 1) << "character select must keep the practice flag";
  EXPECT_EQ(g.p1obj, obj::record_object(27, Side::Player));

  game.world.goto_room(room::rm_menu);
  EXPECT_EQ(g.p1obj, -4);
  EXPECT_EQ(g.pcobj, -4);
  EXPECT_EQ(g.p1face, 0);
  EXPECT_EQ(g.pcface, 0);
  EXPECT_EQ(g.p1charname, "");
  EXPECT_EQ(g.pccharname, "");
  EXPECT_EQ(g.practice, 0);
  EXPECT_EQ(g.itemusado, 0);
  // The rest of the records, and life, stay.
  EXPECT_EQ(g.p1maxhp, 2200);
  EXPECT_EQ(g.pcsprhurt, 602);
  EXPECT_EQ(g.pcskill1dmg, 375);
  EXPECT_EQ(g.p1hp, 321);
}

}  // namespace
}  // namespace qv
