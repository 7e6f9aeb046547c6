// Every fighter data script on both sides against the fighter data table, and the table's rules.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/fighter_data.h"
#include "core/game.h"
#include "core/object_numbers.h"
#include "frontend/front_end_numbers.h"
#include "roster/fighter_table.h"
#include "tests/support/game_fixture.h"
#include "tests/support/manifest_check.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// The table as the game's design gives it: gameplay values, then objects and sprites.
struct Gameplay {
  // The fighter's number, which has to equal the row's index plus one. The first test asserts this
  // in both tables, because rows are paired by index.
  int n;
  // Handed unchanged to call_fighter_script, so it must be the exact script name, prefix and
  // suffix included.
  const char* script;
  // These are doubles because expected_record puts them in one map of doubles next to the sprite
  // numbers. Rows are filled by position, so moving a member here means moving its column in
  // kGameplay too.
  double maxhp, maxki, dmg, boladmg, bolaspd, skill1dmg, skill1tipo, skill1dist, skill1spd,
      skill1cost, skill1sound, skill1chargesound;
};
// The second half of a fighter's row. kObjects[i] belongs to the same fighter as kGameplay[i], so
// a fighter added to one table needs its row at the same place in the other.
struct Objects {
  int n;
  // Object names rather than numbers: the test looks the number up in the type registry and
  // expects that number in the record's obj field. Fighters 27 and 28 name their intro object
  // here, not the main one.
  const char* p1obj;
  const char* pcobj;
  // Sprite numbers in the order the columns list them. The head comes before the body and the
  // back, so a row with all three parts counts downwards, as in 973, 972, 971.
  double face, sprhurt, bolaspr, spraura1, spraura2, sprcastskill1, sprskill1head, sprskill1body,
      sprskill1back;
  const char* preview;
};

// clang-format off
const Gameplay kGameplay[] = {
//    N  script                maxhp maxki   dmg  bdmg  bspd skdmg  tipo  dist   spd  cost   snd  csnd
    { 1, "scr_arvel_stats",     2300,  375,   33,   16,   15,  375,    1,  600,   10,  100,   15,   19},
    { 2, "scr_braskel_stats",   2500,  200,   33,   16,   16,  400,    1,  600,   10,  100,   14,   18},
    { 3, "scr_corvane_stats",   2150,  225,   32,   16,   15,  400,    2,  600,    9,  100,   16,   18},
    { 4, "scr_dumarc_stats",    2150,  200,   33,   16,   15,  375,    1,  600,   10,  100,   15,   19},
    { 5, "scr_elkor_stats",     2500,  200,   35,   17,   16,  425,    2,  600,    9,  100,   16,   18},
    { 6, "scr_fenwold_stats",   1700,  200,   27,   14,   14,  350,    1,  600,   10,  100,   14,   18},
    { 7, "scr_galveth_stats",   2400,  425,   34,   16,   15,  400,    1,  600,    9,  100,   15,   19},
    { 8, "scr_hesmond_stats",   2250,  200,   33,   16,   15,  400,    1,  600,    9,  100,   15,   19},
    { 9, "scr_istvar_stats",    2100,  200,   32,   15,   15,  375,    1,  600,    9,  100,   14,   18},
    {10, "scr_jorvale_stats",   2100,  225,   32,   15,   15,  375,    2,  600,   10,  100,   16,   18},
    {11, "scr_kalmet_stats",    2000,  225,   30,   15,   15,  375,    1,  600,   10,  100,   15,   19},
    {12, "scr_lorvish_stats",   2150,  200,   33,   16,   15,  375,    1,  600,    9,  100,   15,   19},
    {13, "scr_mirdane_stats",   2300,  225,   34,   16,   15,  385,    1,  600,   10,  100,   15,   19},
    {14, "scr_nolvek_stats",    1700,  200,   27,   14,   14,  350,    2,  600,   10,  100,   15,   19},
    {15, "scr_orthel_stats",    2100,  225,   33,   16,   15,  375,    2,  600,   10,  100,   14,   18},
    {16, "scr_pellar_stats",    2500,  450,   35,   17,   16,  400,    1,  600,   10,  100,   15,   19},
    {17, "scr_quenvol_stats",   2100,  200,   32,   16,   15,  375,    2,  600,    9,  100,   16,   18},
    {18, "scr_rathmoor_stats",  1900,  200,   30,   15,   15,  375,    1,  600,    9,  100,   14,   18},
    {19, "scr_sevrin_stats",    2200,  200,   33,   16,   15,  375,    1,  600,    9,  100,   14,   18},
    {20, "scr_tolvard_stats",   1850,  200,   29,   14,   14,  350,    2,  600,   10,  100,   16,   18},
    {21, "scr_ulmark_stats",    2000,  200,   30,   15,   15,  350,    2,  600,    9,  100,   16,   18},
    {22, "scr_vandrel_stats",   2300,  225,   34,   16,   16,  400,    1,  600,   10,  100,   15,   19},
    {23, "scr_wexton_stats",    2200,  200,   33,   16,   15,  375,    1,  600,   10,  100,   14,   18},
    {24, "scr_xandor_stats",    2400,  250,   35,   16,   16,  425,    2,  600,    9,  100,   15,   19},
    {25, "scr_yesmar_stats",    2500,  225,   36,   16,   15,  425,    1,  600,   10,  100,   15,   19},
    {26, "scr_zelbrin_stats",   2000,  225,   33,   15,   15,  375,    1,  600,   10,  100,   14,   18},
    {27, "scr_aldmoor_stats",   2200,  200,   33,   16,   15,  375,    1,  600,    9,  100,   15,   19},
    {28, "scr_bextor_stats",    2200,  200,   33,   16,   15,  375,    1,  600,    9,  100,   15,   19},
    {29, "scr_cyrell_stats",    2200,  200,   33,   16,   15,  375,    1,  600,    9,  100,   15,   19},
    {30, "scr_dovrin_stats",    1800,  200,   27,   14,   14,  350,    2,  600,   10,  100,   14,   18},
    {31, "scr_embrin_stats",    1900,  225,   28,   14,   14,  360,    1,  600,   10,  100,   15,   19},
    {32, "scr_falmor_stats",    2150,  325,   31,   16,   15,  375,    1,  600,   10,  100,   15,   19},
    {33, "scr_gorvath_stats",   2000,  250,   29,   14,   14,  365,    1,  600,   10,  100,   15,   19},
    {34, "scr_harlen_stats",    2050,  275,   29,   14,   14,  365,    1,  600,   10,  100,   15,   19},
    {35, "scr_ilvane_stats",    2100,  300,   30,   15,   15,  375,    1,  600,   10,  100,   15,   19},
    {36, "scr_jasmor_stats",    2250,  350,   32,   16,   15,  375,    1,  600,   10,  100,   15,   19},
    {37, "scr_korlin_stats",    2350,  400,   34,   16,   15,  375,    1,  600,   10,  100,   15,   19},
    {38, "scr_lothmar_stats",   2000,  225,   30,   15,   15,  375,    2,  600,   10,  100,   15,   19},
    {39, "scr_mavren_stats",    2000,  200,   30,   15,   15,  375,    1,  600,    9,  100,   14,   18},
    {40, "scr_nerrick_stats",   2450,  450,   35,   15,   15,  400,    2,  600,   12,  110,   16,   18},
    {41, "scr_ostrel_stats",    2100,  300,   32,   15,   15,  375,    1,  600,   10,  100,   15,   19},
    {42, "scr_pardun_stats",    2450,  225,   35,   18,   16,  400,    1,  600,   10,  100,   15,   19},
    {43, "scr_quorvan_stats",   2050,  190,   31,   16,   15,  375,    1,  600,   10,  100,   15,   19},
    {44, "scr_rembric_stats",   2100,  200,   32,   16,   15,  375,    1,  600,   10,  100,   15,   19},
};
// Skill sprites may be shared: fighters 1, 7, 8, 23, 35, 41 and 42 all hold 973, 972, 971. A
// repeated number in those columns is therefore not a copying slip.
const Objects kObjects[] = {
//    N  player object            computer object          face  hurt  bspr  aur1  aur2  cast  head  body  back  preview
    { 1, "o_p1_arvel",            "o_pc_arvel",               0,   13,    4,    2,    3,   22,  973,  972,  971, "s_arvel_stand"},
    { 2, "o_p1_braskel",          "o_pc_braskel",            23,   35,   26,   25,   24,   43,  976,  975,  974, "s_braskel_stand"},
    { 3, "o_p1_corvane",          "o_pc_corvane",            44,   56,   47,   45,   46,   64, 1053,  977, 1053, "s_corvane_stand"},
    { 4, "o_p1_dumarc",           "o_pc_dumarc",             65,   77,   68,   66,   67,   84,  970,  969,  968, "s_dumarc_stand"},
    { 5, "o_p1_elkor",            "o_pc_elkor",              85,   96,   87, 1053,   86,  103, 1053,  977, 1053, "s_elkor_stand"},
    { 6, "o_p1_fenwold",          "o_pc_fenwold",           105,  116,  107, 1053,  106,  125,  982,  981,  980, "s_fenwold_stand"},
    { 7, "o_p1_galveth",          "o_pc_galveth",           126,  138,  127,  128,  129,  145,  973,  972,  971, "s_galveth_stand"},
    { 8, "o_p1_hesmond",          "o_pc_hesmond",           146,  157,  148, 1053,  147,  164,  973,  972,  971, "s_hesmond_stand"},
    { 9, "o_p1_istvar",           "o_pc_istvar",            165,  177,  167, 1053,  166,  184,  988,  987,  986, "s_istvar_stand"},
    {10, "o_p1_jorvale",          "o_pc_jorvale",           186,  201,  190,  188,  189,  207, 1053,  989, 1053, "s_jorvale_stand"},
    {11, "o_p1_kalmet",           "o_pc_kalmet",            208,  220,  210, 1053,  209,  227,  992,  991,  990, "s_kalmet_stand"},
    {12, "o_p1_lorvish",          "o_pc_lorvish",           228,  241,  230, 1053,  229,  250,  995,  994,  993, "s_lorvish_stand"},
    {13, "o_p1_mirdane",          "o_pc_mirdane",           251,  264,  252,  253,  254,  271,  998,  997,  996, "s_mirdane_stand"},
    {14, "o_p1_nolvek",           "o_pc_nolvek",            272,  284,  273, 1053,  274,  291, 1053,  999, 1053, "s_nolvek_stand"},
    {15, "o_p1_orthel",           "o_pc_orthel",            292,  305,  294, 1053,  293,  312, 1053, 1012, 1053, "s_orthel_stand"},
    {16, "o_p1_pellar",           "o_pc_pellar",            313,  326,  316,  314,  315,  334,  985,  984,  983, "s_pellar_stand"},
    {17, "o_p1_quenvol",          "o_pc_quenvol",           336,  349,  338, 1053,  337,  357, 1053,  977, 1053, "s_quenvol_stand"},
    {18, "o_p1_rathmoor",         "o_pc_rathmoor",          358,  370,  360, 1053,  359,  379,  982,  981,  980, "s_rathmoor_stand"},
    {19, "o_p1_sevrin",           "o_pc_sevrin",            380,  392,  382, 1053,  381,  400, 1002, 1001, 1000, "s_sevrin_stand"},
    {20, "o_p1_tolvard",          "o_pc_tolvard",           401,  413,  403, 1053,  402,  421, 1053,  989, 1053, "s_tolvard_stand"},
    {21, "o_p1_ulmark",           "o_pc_ulmark",            422,  435,  424, 1053,  423,  443, 1053,  979, 1053, "s_ulmark_stand"},
    {22, "o_p1_vandrel",          "o_pc_vandrel",           444,  456,  446, 1053,  445,  463,  982,  981,  980, "s_vandrel_stand"},
    {23, "o_p1_wexton",           "o_pc_wexton",            467,  477,  465, 1053,  464,  484,  973,  972,  971, "s_wexton_stand"},
    {24, "o_p1_xandor",           "o_pc_xandor",            485,  506,  487, 1053,  486,  519, 1053,  999, 1053, "s_xandor_stand_r"},
    {25, "o_p1_yesmar",           "o_pc_yesmar",            520,  533,  523,  521,  522,  540,  982,  981,  980, "s_yesmar_stand"},
    {26, "o_p1_zelbrin",          "o_pc_zelbrin",           541,  554,  544,  542,  543,  564,  982,  981,  980, "s_zelbrin_stand"},
    {27, "o_p1_aldmoor_intro",    "o_pc_aldmoor_intro",     565,  578,  567, 1053,  566,  589, 1005, 1004, 1003, "s_aldmoor_stand"},
    {28, "o_p1_bextor_intro",     "o_pc_bextor_intro",      590,  602,  592, 1053,  591,  610, 1008, 1007, 1006, "s_bextor_stand"},
    {29, "o_p1_cyrell",           "o_pc_cyrell",            611,  622,  613, 1053,  612,  631, 1011, 1010, 1009, "s_cyrell_stand"},
    {30, "o_p1_dovrin",           "o_pc_dovrin",            632,  643,  634, 1053,  633,  652, 1053, 1022, 1053, "s_dovrin_stand"},
    {31, "o_p1_embrin",           "o_pc_embrin",            653,  665,  656,  654,  655,  673, 1015, 1014, 1013, "s_embrin_stand"},
    {32, "o_p1_falmor",           "o_pc_falmor",            741,  753,  744,  742,  743,  763, 1018, 1017, 1016, "s_falmor_stand"},
    {33, "o_p1_gorvath",          "o_pc_gorvath",           674,  685,  676, 1053,  675,  694, 1015, 1014, 1013, "s_gorvath_stand"},
    {34, "o_p1_harlen",           "o_pc_harlen",            695,  707,  698,  696,  697,  716, 1015, 1014, 1013, "s_harlen_stand"},
    {35, "o_p1_ilvane",           "o_pc_ilvane",            717,  730,  720,  718,  719,  740,  973,  972,  971, "s_ilvane_stand"},
    {36, "o_p1_jasmor",           "o_pc_jasmor",            764,  776,  767,  765,  766,  787, 1021, 1020, 1019, "s_jasmor_stand"},
    {37, "o_p1_korlin",           "o_pc_korlin",            788,  800,  791,  789,  790,  809, 1025, 1024, 1023, "s_korlin_stand"},
    {38, "o_p1_lothmar",          "o_pc_lothmar",           810,  821,  812, 1053,  811,  829, 1053, 1026, 1053, "s_lothmar_stand"},
    {39, "o_p1_mavren",           "o_pc_mavren",            830,  841,  831, 1053,  832,  849,  992,  991,  990, "s_mavren_stand"},
    {40, "o_p1_nerrick",          "o_pc_nerrick",           872,  884,  873, 1053,  874,  892, 1053, 1027, 1053, "s_nerrick_stand"},
    {41, "o_p1_ostrel",           "o_pc_ostrel",            851,  862,  852, 1053,  853,  871,  973,  972,  971, "s_ostrel_stand"},
    {42, "o_p1_pardun",           "o_pc_pardun",            893,  905,  896,  894,  895,  914,  973,  972,  971, "s_pardun_stand"},
    {43, "o_p1_quorvan",          "o_pc_quorvan",           915,  927,  918,  916,  917,  935, 1018, 1017, 1016, "s_quorvan_stand"},
    {44, "o_p1_rembric",          "o_pc_rembric",           936,  949,  939,  937,  938,  957, 1021, 1020, 1019, "s_rembric_stand"},
};
// clang-format on

std::map<std::string, double> expected_record(const Gameplay& a, const Objects& b, double obj) {
  // The keys must spell the names in kRecordFields, since the test matches them as text and fails
  // on a key it can't find there. The object comes in as a parameter because it is the one value
  // that depends on the side.
  return {{"maxhp", a.maxhp},
          {"maxki", a.maxki},
          {"dmg", a.dmg},
          {"boladmg", a.boladmg},
          {"bolaspd", a.bolaspd},
          {"obj", obj},
          {"face", b.face},
          {"sprhurt", b.sprhurt},
          {"bolaspr", b.bolaspr},
          {"spraura1", b.spraura1},
          {"spraura2", b.spraura2},
          {"skill1dmg", a.skill1dmg},
          {"skill1tipo", a.skill1tipo},
          {"skill1dist", a.skill1dist},
          {"skill1spd", a.skill1spd},
          {"skill1cost", a.skill1cost},
          {"sprcastskill1", b.sprcastskill1},
          {"sprskill1head", b.sprskill1head},
          {"sprskill1body", b.sprskill1body},
          {"sprskill1back", b.sprskill1back},
          {"skill1sound", a.skill1sound},
          {"skill1chargesound", a.skill1chargesound}};
}

// Turns the globals into text so that a single comparison covers all that write_json emits, and a
// failure prints both states. The caller opens and closes the object around write_json.
std::string json_of(const Globals& g) {
  JsonWriter w;
  w.begin_object();
  g.write_json(w);
  w.end_object();
  return w.str();
}

// Globals that a script must leave alone, set to values no script writes.
Globals marked_globals() {
  // Returns a fresh copy on each call, so a test can build the starting state and the expected
  // state separately and know they began equal.
  Globals g;
  // The four numbers all differ, so a script that mixed up the sides or swapped health with energy
  // would show in the comparison.
  g.p1hp = 1234, g.pchp = 567, g.p1ki = 89, g.pcki = 12;
  // Just fighters 27, 28 and 29 write a name. For the others these two strings have to survive the
  // script.
  g.p1charname = "kept p1", g.pccharname = "kept pc";
  return g;
}

// GoogleTest builds a new fixture for each test, so changes to the globals or the world in one
// test don't reach the next.
class FighterData : public ::testing::Test {
 protected:
  // Declared before run because members are initialised in this order and run takes the
  // directory's path. Destruction goes the other way, so the game is gone before its directory
  // object is.
  test::TempDir dir;
  test::HeadlessGame run{dir.path()};
  // A reference into run, not a second game, so it has to stay below run in the declaration order.
  Game& game = run.game;
};

// Runs each script by name and by number from the same marked state, checks the side's fields one
// by one, then compares the whole state. The field checks name a wrong value, and the whole
// comparison catches a write outside the record.
TEST_F(FighterData, EveryFighterOnBothSidesWritesItsRowAndNothingElse) {
  // Asserted before the loop, which indexes both arrays up to 43 and would read past the end of a
  // shorter table.
  ASSERT_EQ(std::size(kGameplay), 44u);
  ASSERT_EQ(std::size(kObjects), 44u);
  // The fighters whose script also writes the display name. Any fighter not in this map is
  // expected to leave the name alone.
  const std::map<int, std::string> names = {{27, "Aldmoor"}, {28, "Bextor"}, {29, "Cyrell"}};
  for (int i = 0; i < 44; ++i) {
    const Gameplay& a = kGameplay[i];
    const Objects& b = kObjects[i];
    // Fatal on purpose: once a row is out of place, the later comparisons would set one fighter's
    // script against another's values.
    ASSERT_EQ(a.n, i + 1);
    ASSERT_EQ(b.n, i + 1);
    for (Side side : kSides) {
      SCOPED_TRACE(std::string(a.script) + " side " + std::to_string(side_number(side)));
      const char* object = side == Side::Player ? b.p1obj : b.pcobj;
      // The number depends on registration, so it is looked up here instead of being written in
      // the table. The number itself is pinned by EveryRecordObjectIsRegisteredUnderItsFixedNumber
      // for some objects.
      TypeId obj = game.types.number_of(object);
      ASSERT_NE(obj, kNone) << object << " is not registered";

      // Marked again before each of the two calls. Without the second reset, a call by number that
      // wrote nothing would still pass on what the call by name had left behind.
      game.g = marked_globals();
      ASSERT_TRUE(call_fighter_script(game, a.script, side_number(side)));
      // A copy, because game.g is overwritten by the second run.
      Globals by_name = game.g;
      game.g = marked_globals();
      ASSERT_TRUE(scr_fighter_stats(game, a.n, side));
      EXPECT_EQ(json_of(game.g), json_of(by_name)) << "by name and by number differ";

      // The side's record holds the row; everything else is as it was.
      Globals expected = marked_globals();
      // Builds the expected state from the marked one by putting in the row's values. A global
      // that is neither in the row nor a name keeps its mark, so an unwanted write to it differs
      // in the final comparison.
      for (const auto& [field, value] : expected_record(a, b, obj)) {
        bool found = false;
        // f.of(side) gives a pointer to the Globals member for that side, so the same loop reads
        // p1 or pc fields without naming them.
        for (const RecordField& f : kRecordFields) {
          if (f.name != field) continue;
          found = true;
          EXPECT_EQ(game.g.*f.of(side), value) << field;
          // Set from the table, not from the game, so the final comparison stays independent of
          // what the script wrote.
          expected.*f.of(side) = value;
        }
        // Guards against a key that matches no record field, which would otherwise be skipped
        // without a check.
        EXPECT_TRUE(found) << field;
      }
      auto name = names.find(a.n);
      // For fighter 27 on the player's side p1charname becomes "Aldmoor" while pccharname must
      // still read "kept pc".
      if (name != names.end()) expected.*charname_of(side) = name->second;
      // Also proves that the opposite side's record and both sides' hp and ki were not touched.
      EXPECT_EQ(json_of(game.g), json_of(expected));
    }
  }
}

TEST_F(FighterData, SidesDifferOnlyInTheObject) {
  for (int n = 1; n <= kFighterCount; ++n) {
    SCOPED_TRACE(fighter_script_name(game.fighters, n));
    // Clears the previous fighter's values, so that two sides which both failed to write would not
    // be taken for matching rows of the last fighter.
    game.g.reset();
    // Both sides are filled in the same globals before comparing, which works because a call
    // leaves the other side's fields alone.
    scr_fighter_stats(game, n, Side::Player);
    scr_fighter_stats(game, n, Side::Computer);
    for (const RecordField& f : kRecordFields) {
      if (f.name == "obj") {
        // The two sides have separate object types. Fighter 1, for instance, has 17 for the player
        // and 22 for the computer.
        EXPECT_NE(game.g.*f.p1, game.g.*f.pc);
      } else {
        EXPECT_EQ(game.g.*f.p1, game.g.*f.pc) << f.name;
      }
    }
    // For fighters without a name of their own, this compares what reset left on both sides.
    EXPECT_EQ(game.g.p1charname, game.g.pccharname);
  }
}

TEST_F(FighterData, OtherSidesAndUnknownScriptsWriteNothing) {
  const Globals before = marked_globals();
  // Values next to the valid 1 and 2, a negative one, and 12, which contains both digits.
  for (int side : {0, 3, -1, 12}) {
    game.g = before;
    EXPECT_FALSE(side_from_number(side));
    // True means that the script name is known, not that something was written. With a side that
    // doesn't exist the call succeeds and changes nothing.
    EXPECT_TRUE(call_fighter_script(game, "scr_arvel_stats", side));
    // Repeated with a script that also writes a name, so the name is covered by the side check as
    // well.
    EXPECT_TRUE(call_fighter_script(game, "scr_bextor_stats", side));
    EXPECT_EQ(json_of(game.g), json_of(before)) << "side " << side;
  }
  game.g = before;
  // 0 and 45 lie just outside the valid numbers 1 to 44. By number, an unknown fighter is reported
  // as false.
  EXPECT_FALSE(scr_fighter_stats(game, 0, Side::Player));
  EXPECT_FALSE(scr_fighter_stats(game, 45, Side::Player));
  // Near misses. "scr_stats" starts with "scr_" and ends with "_stats", but has 9 characters where
  // the two parts need 10, so the underscore would be counted twice. "scr__stats" has room for
  // both and leaves an empty stem. The others test a missing prefix or suffix, letter case and a
  // trailing space.
  for (const char* script : {"scr_stats", "scr__stats", "arvel", "scr_arvel", "scr_Arvel_stats",
                             "scr_arvel_stats ", "scr_transform"}) {
    EXPECT_FALSE(call_fighter_script(game, script, 1)) << script;
  }
  // One comparison covers all the rejected calls above, since the globals were last restored
  // before the first of them.
  EXPECT_EQ(json_of(game.g), json_of(before));
}

TEST_F(FighterData, ScriptNamesAndFighterNumbersMapBothWays) {
  EXPECT_EQ(fighter_script_name(game.fighters, 1), "scr_arvel_stats");
  EXPECT_EQ(fighter_script_name(game.fighters, 40), "scr_nerrick_stats");
  EXPECT_EQ(fighter_script_name(game.fighters, 44), "scr_rembric_stats");
  // A number without a fighter gives an empty name, not an error.
  EXPECT_EQ(fighter_script_name(game.fighters, 0), "");
  for (int n = 1; n <= kFighterCount; ++n)
    EXPECT_EQ(fighter_of_script(game.fighters, fighter_script_name(game.fighters, n)), n);
  // Checked by the compiler, so fighter_number has to remain usable in constant expressions.
  static_assert(fighter_number("arvel") == 1 && fighter_number("rembric") == 44);
}

TEST_F(FighterData, ScriptPutsTheStandPoseOnItsOwnSidesPreviewOnly) {
  // Looked up by name, so the test doesn't depend on the sprites' numbering. Fighter 24 is used
  // because its preview has the "_r" ending that the usual name pattern lacks.
  const SpriteId nerrick = game.sprites.number_of("s_nerrick_stand");
  const SpriteId xandor = game.sprites.number_of("s_xandor_stand_r");
  // Both lookups must succeed first, or the comparisons below would be made against kNone.
  ASSERT_NE(nerrick, kNone);
  ASSERT_NE(xandor, kNone);
  run.start();

  // No preview at all: the record is still written.
  ASSERT_TRUE(scr_fighter_stats(game, 40, Side::Computer));
  Instance* p1 = game.world.create(obj::o_sel_personaje_p1, 0, 0);
  // A marker set by hand, so that a change made by the computer's call below can be seen.
  p1->sprite_index = 7;
  scr_fighter_stats(game, 40, Side::Computer);
  EXPECT_EQ(p1->sprite_index, 7) << "side 2 changed the player's preview";
  scr_fighter_stats(game, 40, Side::Player);
  EXPECT_EQ(p1->sprite_index, nerrick);

  // From here both previews exist, so the next call could reach either. It must change the
  // computer's and leave fighter 40's pose on the player's.
  Instance* pc = game.world.create(obj::o_sel_personaje_pc, 0, 0);
  scr_fighter_stats(game, 24, Side::Computer);
  EXPECT_EQ(pc->sprite_index, xandor);
  EXPECT_EQ(p1->sprite_index, nerrick);
}

TEST_F(FighterData, EveryRecordObjectIsRegisteredUnderItsFixedNumber) {
  for (const FighterRow& row : kFighterTable) {
    for (Side side : kSides) {
      // Goes from the fighter's number to the type and then compares the name, so a type
      // registered under a neighbour's number fails here.
      const ObjectType* t = game.types.find(obj::record_object(row.number, side));
      ASSERT_NE(t, nullptr) << row.stem;
      // row.object already carries the "_intro" ending for fighters 27 and 28, so they need no
      // special case.
      EXPECT_EQ(t->name, (side == Side::Player ? "o_p1_" : "o_pc_") + std::string(row.object));
    }
  }
  // The intros of 27 and 28 come just before the main objects they hand over to.
  EXPECT_EQ(game.types.number_of("o_p1_aldmoor_intro"), 306);
  EXPECT_EQ(game.types.number_of("o_p1_aldmoor"), 307);
  // The player's types come first: 306 is the intro, 307 the main object and 308 to 313 the chain
  // steps, which puts the computer's intro at 314. Adding a step would shift the numbers after it.
  EXPECT_EQ(game.types.number_of("o_pc_aldmoor_intro"), 314);
  EXPECT_EQ(game.types.number_of("o_pc_aldmoor"), 315);
  EXPECT_EQ(game.types.number_of("o_p1_bextor_intro"), 322);
  EXPECT_EQ(game.types.number_of("o_p1_bextor"), 323);
  EXPECT_EQ(game.types.number_of("o_pc_bextor_intro"), 328);
  EXPECT_EQ(game.types.number_of("o_pc_bextor"), 329);
  EXPECT_EQ(game.types.number_of("o_p1_nerrick"), 468);
  EXPECT_EQ(game.types.number_of("o_pc_nerrick"), 473);
}

// The rules the table's rows keep, read over the table itself.
TEST(FighterTable, RowsKeepTheirRules) {
  // Collected during the loop and compared as whole sets at the end, so a fighter missing from the
  // list and one too many both fail.
  std::set<int> shots, no_idle_aura;
  // The starting values lie outside the table's range, so the first row replaces all four.
  double min_hp = 1e9, max_hp = 0, min_ki = 1e9, max_ki = 0;
  for (const FighterRow& r : kFighterTable) {
    SCOPED_TRACE(r.stem);
    if (r.skill1tipo == 2) shots.insert(r.number);
    if (r.spraura1 == 1053) no_idle_aura.insert(r.number);
    EXPECT_NE(r.spraura2, 1053);
    EXPECT_EQ(r.skill1dist, 600);
    bool nerrick = r.number == 40;
    // Fighter 40 is the one exception to both the cost and the speed rule: it costs 110 and has
    // speed 12.
    EXPECT_EQ(r.skill1cost, nerrick ? 110 : 100);
    if (nerrick) {
      EXPECT_EQ(r.skill1spd, 12);
    } else {
      EXPECT_TRUE(r.skill1spd == 9 || r.skill1spd == 10);
    }
    // Type 2 rows have a sprite of their own in the body alone, with 1053 in the head and the
    // back. Other rows use three consecutive numbers, so fighter 1 has back 971, body 972 and head
    // 973.
    if (r.skill1tipo == 2) {
      EXPECT_EQ(r.sprskill1head, 1053);
      EXPECT_EQ(r.sprskill1back, 1053);
    } else {
      EXPECT_EQ(r.sprskill1back, r.sprskill1body - 1);
      EXPECT_EQ(r.sprskill1head, r.sprskill1body + 1);
    }
    // The expected name is built from the stem, with fighter 24 as the exception because its
    // sprite name ends in "_r".
    std::string preview =
        r.number == 24 ? "s_xandor_stand_r" : "s_" + std::string(r.stem) + "_stand";
    const SpriteInfo* shown = test::manifest_sprites().find(r.preview);
    // Fatal because the next line reads through the pointer. It ends the whole test, so the set
    // and range checks after the loop don't run either.
    ASSERT_NE(shown, nullptr) << r.stem;
    EXPECT_EQ(shown->name, preview);
    // Comparing the two conditions checks both directions: 27 to 29 must have a name, and the rest
    // must not.
    EXPECT_EQ(!r.charname.empty(), r.number >= 27 && r.number <= 29);
    bool intro = r.number == 27 || r.number == 28;
    EXPECT_EQ(r.object, intro ? std::string(r.stem) + "_intro" : std::string(r.stem));
    min_hp = std::min(min_hp, r.maxhp), max_hp = std::max(max_hp, r.maxhp);
    min_ki = std::min(min_ki, r.maxki), max_ki = std::max(max_ki, r.maxki);
  }
  EXPECT_EQ(shots, (std::set<int>{3, 5, 10, 14, 15, 17, 20, 21, 24, 30, 38, 40}));
  EXPECT_EQ(no_idle_aura, (std::set<int>{5,  6,  8,  9,  11, 12, 14, 15, 17, 18, 19, 20, 21,
                                         22, 23, 24, 27, 28, 29, 30, 33, 38, 39, 40, 41}));
  // The extremes pin the table's range: 1700 belongs to fighters 6 and 14, 2500 to 2, 5, 16 and
  // 25. For energy, 190 is fighter 43 alone and 450 is fighters 16 and 40.
  EXPECT_EQ(min_hp, 1700);
  EXPECT_EQ(max_hp, 2500);
  EXPECT_EQ(min_ki, 190);
  EXPECT_EQ(max_ki, 450);
  // The highest boladmg in the table, where no other row goes above 17.
  EXPECT_EQ(fighter_row(42)->boladmg, 18);
  // Sprite numbers don't follow fighter order here: fighter 35's block ends at 740 and fighter
  // 32's starts at 741, while fighter 33 follows fighter 31 at 674.
  EXPECT_EQ(fighter_row(32)->face, 741) << "fighter 32's sprites follow fighter 35's";
}

}  // namespace
}  // namespace qv
