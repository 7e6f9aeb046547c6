// The main objects of all 44 fighters on both sides as they stand after their Create: walking
// step, the ten pose pictures by number, the lightning overlay, what a flying one does on
// touching a floor (the player's may stop all motion, the computer's never does; both fly on),
// and which poses a Step shows while facing left. Fighters 27 and 28 enter a fight through an
// intro object; their main objects are created here directly, as the intro's end creates them.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "core/fighter/main_object.h"
#include "core/globals.h"
#include "tests/support/form_checks.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

struct MainCase {
  int fighter;
  double spd;
  // stand, move, jump, fall, charge, air-stand, air-move, shoot, block, dead
  std::array<SpriteId, 10> poses;
  bool flying_player_stops;        // the player's main object stops all motion on a solid in flight
  bool air_idle_computer = false;  // the computer stands in its air-stand pose also on foot
  bool left_set = false;  // facing left shows each pose but `dead` as the next sprite number
};
void PrintTo(const MainCase& c, std::ostream* os) {
  *os << "fighter " << c.fighter;
}

class MainObjectRows : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainObjectRows, HasItsRowsValuesOnBothSides) {
  const MainCase& c = GetParam();
  for (Side side : kSides) {
    SCOPED_TRACE(side == Side::Player ? "player" : "computer");
    HeadlessGame f;
    f.start_arena();
    f.g().pcdifficulty = 0;  // no level plays: the computer's object keeps its speeds
    scr_fighter_stats(f.game, c.fighter, side);
    // Flying just above the floor and moving down into it.
    Instance* me = f.w().create(obj::main_object(c.fighter, side), 400, 530);
    auto* m = f.w().behaviour_of<MainObject>(me);
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->spd, c.spd);
    std::array<SpriteId, 10> want = c.poses;
    if (side == Side::Computer && c.air_idle_computer) want[0] = want[5];
    const auto poses = [m] {
      return std::array<double, 10>{m->sprstand,  m->sprmove,     m->sprjump,    m->sprfall,
                                    m->sprcharge, m->sprairstand, m->sprairmove, m->sprshoot,
                                    m->sprblock,  m->sprdead};
    };
    const std::array<double, 10> created = poses();
    for (std::size_t k = 0; k < created.size(); ++k) {
      EXPECT_EQ(created[k], want[k]) << "pose " << k;
    }
    EXPECT_EQ(me->sprite_index, want[0]);
    const SpriteId overlay = lightning_of(c.fighter);
    const TypeId rayos = side_rules(side).lightning;
    ASSERT_EQ(f.w().count(rayos), overlay == kNone ? 0 : 1);
    if (overlay != kNone) {
      EXPECT_EQ(f.w().first(rayos)->sprite_index, overlay);
    }
    m->fly = 1;
    me->set_vspeed(4);
    me->set_hspeed(2);
    f.run(4);
    const bool stops = side == Side::Player && c.flying_player_stops;
    EXPECT_DOUBLE_EQ(me->hspeed(), stops ? 0 : 2) << "flying into the floor";
    EXPECT_EQ(m->fly, 1) << "a floor touched in flight lands no one";
    ASSERT_TRUE(me->alive);
    me->image_xscale = -1;
    f.run(1);
    ASSERT_DOUBLE_EQ(me->image_xscale, -1);
    const std::array<double, 10> left = poses();
    for (std::size_t k = 0; k < left.size(); ++k) {
      const bool shifted = c.left_set && k != 9;
      EXPECT_EQ(left[k], want[k] + (shifted ? 1 : 0)) << "pose " << k << " facing left";
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Roster, MainObjectRows,
    ::testing::Values(
//           fighter spd  stand move jump fall charge airstand airmove shoot block dead  stops  air-idle pc  left set
    MainCase{ 1,     8,   {  5,    6,   7,   8,   9,    15,      16,     10,   12,   14}, true,  true},
    MainCase{ 2,     8,   { 27,   28,  29,  30,  31,    37,      38,     32,   34,   36}, false, true},
    MainCase{ 3,     8,   { 48,   49,  50,  51,  52,    58,      63,     53,   55,   57}, false, true},
    MainCase{ 4,     6,   { 69,   70,  71,  72,  73,    79,      80,     74,   76,   78}, false},
    MainCase{ 5,     8,   { 88,   89,  90,  91,  92,    98,      99,     93,   95,   97}, false},
    MainCase{ 6,     6,   {108,  109, 110, 111, 112,   118,     119,    113,  115,  117}, false},
    MainCase{ 7,     8.5, {130,  131, 132, 133, 134,   140,     141,    135,  137,  139}, false},
    MainCase{ 8,     7,   {149,  150, 151, 152, 153,   159,     160,    154,  156,  158}, false},
    MainCase{ 9,     7,   {169,  170, 171, 172, 173,   179,     180,    174,  176,  178}, false},
    MainCase{10,     7,   {191,  193, 194, 195, 196,   202,     203,    197,  199,  200}, false},
    MainCase{11,     8,   {211,  212, 213, 214, 215,   221,     222,    216,  218,  219}, false},
    MainCase{12,     7,   {232,  233, 234, 235, 236,   242,     243,    237,  239,  240}, true},
    MainCase{13,     8,   {255,  256, 257, 258, 259,   265,     266,    260,  262,  263}, true},
    MainCase{14,     7,   {275,  276, 277, 278, 279,   285,     286,    280,  282,  283}, true},
    MainCase{15,     8,   {296,  297, 298, 299, 300,   306,     307,    301,  303,  304}, true},
    MainCase{16,     9,   {317,  318, 319, 320, 321,   327,     328,    322,  324,  325}, false},
    MainCase{17,     7,   {340,  341, 342, 343, 344,   350,     351,    345,  347,  348}, false},
    MainCase{18,     7,   {361,  362, 363, 364, 365,   371,     372,    366,  368,  369}, false},
    MainCase{19,     7,   {383,  384, 385, 386, 387,   393,     394,    388,  390,  391}, false},
    MainCase{20,     7,   {404,  405, 406, 407, 408,   414,     415,    409,  411,  412}, false},
    MainCase{21,     7,   {426,  427, 428, 429, 430,   436,     437,    431,  433,  434}, false},
    MainCase{22,     8,   {447,  448, 449, 450, 451,   457,     458,    452,  454,  455}, false},
    MainCase{23,     8,   {468,  469, 470, 471, 472,   478,     479,    473,  475,  476}, false},
    MainCase{24,     8,   {490,  492, 494, 496, 498,   507,     509,    500,  503,  505}, false, false,       true},
    MainCase{25,     8,   {524,  525, 526, 527, 528,   534,     535,    529,  531,  532}, false},
    MainCase{26,     8,   {546,  547, 548, 549, 550,   556,     557,    551,  553,  555}, false},
    MainCase{27,     8,   {570,  571, 572, 573, 574,   580,     581,    575,  577,  579}, true},
    MainCase{28,     8,   {594,  595, 596, 597, 598,   604,     605,    599,  601,  603}, true},
    MainCase{29,     8,   {614,  615, 616, 617, 618,   624,     625,    619,  621,  623}, true},
    MainCase{30,     6,   {635,  636, 637, 638, 639,   645,     646,    640,  642,  644}, true},
    MainCase{31,     7,   {657,  658, 659, 660, 661,   667,     668,    662,  664,  666}, true},
    MainCase{32,     8,   {745,  746, 747, 748, 749,   755,     756,    750,  752,  754}, true},
    MainCase{33,     7,   {677,  678, 679, 680, 681,   687,     688,    682,  684,  686}, true},
    MainCase{34,     7,   {699,  700, 701, 702, 703,   709,     710,    704,  706,  708}, true},
    MainCase{35,     7.5, {722,  723, 724, 725, 726,   732,     733,    727,  729,  731}, true},
    MainCase{36,     8,   {768,  769, 770, 771, 772,   778,     779,    773,  775,  777}, true},
    MainCase{37,     8,   {792,  793, 794, 795, 796,   802,     803,    797,  799,  801}, true},
    MainCase{38,     8,   {813,  814, 815, 816, 817,   823,     824,    818,  820,  822}, true},
    MainCase{39,     6.5, {833,  834, 835, 836, 837,   843,     844,    838,  840,  842}, true},
    MainCase{40,     8,   {875,  877, 878, 879, 880,   886,     887,    881,  883,  885}, false},
    MainCase{41,     8,   {854,  855, 856, 857, 858,   864,     865,    859,  861,  863}, true},
    MainCase{42,     9,   {897,  898, 899, 900, 901,   907,     908,    902,  904,  906}, false},
    MainCase{43,     8,   {919,  920, 921, 922, 923,   929,     930,    924,  926,  928}, true},
    MainCase{44,     8,   {941,  942, 943, 944, 945,   951,     952,    946,  948,  950}, true}),
    [](const auto& info) { return "fighter" + std::to_string(info.param.fighter); });
// clang-format on

}  // namespace
}  // namespace qv::test
