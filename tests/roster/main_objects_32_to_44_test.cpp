// The main objects of fighters 32 to 44 on both sides as they stand after their Create: walking
// step, the ten pose pictures by number, the lightning overlay, and what a flying one does on
// touching a floor (the player's may stop all motion, the computer's never does).
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "core/fighter/main_object.h"
#include "tests/support/form_checks.h"
#include "tests/support/game_fixture.h"

namespace qv::test {
namespace {

struct MainCase {
  int fighter;
  double spd;
  // stand, move, jump, fall, charge, air-stand, air-move, shoot, block, dead
  std::array<SpriteId, 10> poses;
  bool flying_player_stops;  // the player's main object stops all motion on a solid in flight
};
void PrintTo(const MainCase& c, std::ostream* os) {
  *os << "fighter " << c.fighter;
}

class LateMainObject : public ::testing::TestWithParam<MainCase> {};

TEST_P(LateMainObject, HasItsRowsValuesOnBothSides) {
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
    const std::array<double, 10> poses{m->sprstand,  m->sprmove,     m->sprjump,    m->sprfall,
                                       m->sprcharge, m->sprairstand, m->sprairmove, m->sprshoot,
                                       m->sprblock,  m->sprdead};
    for (std::size_t k = 0; k < poses.size(); ++k) EXPECT_EQ(poses[k], c.poses[k]) << "pose " << k;
    EXPECT_EQ(me->sprite_index, c.poses[0]);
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
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Roster, LateMainObject,
    ::testing::Values(
//           fighter spd  stand move jump fall charge airstand airmove shoot block dead  stops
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
