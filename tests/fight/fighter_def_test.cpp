// A fighter written only as a definition: registered by the generic routine, its rows derived
// from its numbers, and its chain run through to the end, own step and own object included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/fighter/combo_kinds.h"
#include "core/fighter/combo_step.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/fighter_lookup.h"
#include "core/fighter/fighter_registration.h"
#include "tests/support/game_fixture.h"

namespace qv {
namespace {

using namespace spr;
constexpr int kFixtureFighter = 9;  // istvar's numbers: 4 steps a side and one own object
constexpr TypeId kFlash = obj::own_object(kFixtureFighter, 1);

// The fighter's own object: a flash that does nothing but exist.
class Flash final : public GameBehaviour {};
std::unique_ptr<Behaviour> make_flash() {
  return std::make_unique<Flash>();
}
// The escape hatch: the third step raises the flash where it stands.
void raise_flash(ComboStep& step) {
  step.world().create(kFlash, step.self().x, step.self().y);
}

// clang-format off
constexpr TransformRow kForms[] = {
//   change            fighter  full energy
    {FormChange::Up,   37,      true},
    {FormChange::Down, 36,      false},
};
constexpr std::array kChain{
//                        sprite           spd  stun   h    v  end
    step::restarting_dash(s_istvar_combo1,   6,   35,  5,   0,  15),
    step::dash(           s_istvar_combo2,   6,   35,  5,  -2,  15),
    step::dash(           s_istvar_combo3,   7,   35,  8,   0,  18).with_own(raise_flash),
//                        sprite           end
    step::special_shot(   s_istvar_combo4,  20),
};
constexpr SideChange kChanges[] = {
//   side            step  field          value
    {Side::Computer,  2,   Field::Spd,    9},
    {Side::Computer,  0,   Field::Stand,  s_istvar_airstand},
};
constexpr OwnObjectDef kOwn[] = {
//   name              sprite          make
    {"o_istvar_flash", s_istvar_bola2, make_flash},
};
// clang-format on

constexpr FighterDef kFixture{
    .number = kFixtureFighter,
    .spd = 7,
    .poses = {.stand = s_istvar_stand,
              .move = s_istvar_move,
              .jump = s_istvar_jump,
              .fall = s_istvar_fall,
              .charge = s_istvar_charge,
              .airstand = s_istvar_airstand,
              .airmove = s_istvar_airmove,
              .shoot = s_istvar_shoot,
              .block = s_istvar_block,
              .dead = s_istvar_dead},
    .transforms = kForms,
    .chain = kChain,
    .changes = kChanges,
    .own = kOwn,
};

// Registers the fixture on a running game, over the rows held for fighter 9.
void add_fixture(test::HeadlessGame& f) {
  TypeTables tables;
  register_fighter(tables, f.fighters(), kFixture);
  tables.install_standing_in(f.types());
}
static_assert(*fighter_def_problem(kFixture) == '\0');

// What the check refuses, each at compile time.
constexpr SideChange kPoseOfAStep[] = {{Side::Player, 1, Field::Stand, 1}};
constexpr SideChange kStepOfNone[] = {{Side::Player, 5, Field::Spd, 1}};
static_assert(*fighter_def_problem({.number = 45, .spd = 1, .poses = {}}) != '\0');
static_assert(*fighter_def_problem(
                  {.number = 9, .spd = 1, .poses = {}, .chain = kChain, .changes = kPoseOfAStep}) !=
              '\0');
static_assert(*fighter_def_problem(
                  {.number = 9, .spd = 1, .poses = {}, .chain = kChain, .changes = kStepOfNone}) !=
              '\0');
static_assert(*fighter_def_problem({.number = 1, .spd = 1, .poses = {}, .own = kOwn}) != '\0');

TEST(FighterDefinition, RowsAreDerivedFromTheNumbersTheDataRowAndTheSideChanges) {
  test::HeadlessGame f;
  add_fixture(f);
  const ObjectRegistry& types = f.types();
  const TypeId p1 = obj::main_object(kFixtureFighter, Side::Player),
               pc = obj::main_object(kFixtureFighter, Side::Computer);
  EXPECT_EQ(types.name_of(p1), "o_p1_istvar");
  EXPECT_EQ(types.name_of(pc), "o_pc_istvar");
  EXPECT_EQ(types.name_of(obj::combo_object(kFixtureFighter, Side::Computer, 4)),
            "o_pc_istvar_combo4");
  EXPECT_EQ(types.name_of(kFlash), "o_istvar_flash");
  EXPECT_EQ(f.fighters().def(kFixtureFighter), &kFixture);

  const FighterRow& data = *f.fighters().row(kFixtureFighter);
  const MainObjectRow player = side_main_object(kFixture, data, Side::Player);
  const MainObjectRow computer = side_main_object(kFixture, data, Side::Computer);
  EXPECT_EQ(player.objcombo, p1 + 1);
  EXPECT_EQ(player.poses.stand, s_istvar_stand);
  EXPECT_EQ(computer.poses.stand, s_istvar_airstand) << "the computer's one pose change";
  EXPECT_EQ(computer.poses.move, s_istvar_move);
  ASSERT_EQ(player.edges.size(), 2u);
  EXPECT_EQ(player.edges[1].key, TransformEdge::Key::W);
  EXPECT_EQ(player.edges[1].target_object, obj::o_p1_jasmor);
  ASSERT_EQ(computer.edges.size(), 1u) << "the computer has no down change";
  EXPECT_EQ(computer.edges[0].key, TransformEdge::Key::KiKey);
  EXPECT_EQ(computer.edges[0].target_object, obj::o_pc_korlin);
  EXPECT_EQ(side_chain(kFixture, Side::Player)[1].spd, 6);
  EXPECT_EQ(side_chain(kFixture, Side::Computer)[1].spd, 9);
}

TEST(FighterDefinition, TheChainRunsToItsEndWithTheOwnStepRaisingTheOwnObject) {
  test::HeadlessGame f;
  add_fixture(f);
  f.start_arena();
  scr_fighter_stats(f.game, kFixtureFighter,
                    Side::Player);          // the chain ends in this fighter's form
  f.w().create(obj::o_parent_pc, 20, 540);  // behind: the shot has someone to fly from
  f.w().create(obj::combo_object(kFixtureFighter, Side::Player, 1), 500, 540);
  std::vector<std::string> forms;
  int most_blasts = 0;  // a blast may fly out of the room before the end
  for (int n = 0; n < 120; ++n) {
    const bool in_chain = forms.empty() || forms.back() != "o_p1_istvar";
    f.w().input().key_event(key::kZ, in_chain && n % 2 == 0);  // the next step, all along
    f.run(1);
    Instance* me = f.w().first(obj::o_parent_p1);
    ASSERT_NE(me, nullptr);
    const std::string name(f.types().name_of(me->type));
    if (forms.empty() || forms.back() != name) forms.push_back(name);
    most_blasts = std::max(most_blasts, f.w().count(obj::o_p1_bola));
  }
  EXPECT_EQ(forms,
            (std::vector<std::string>{"o_p1_istvar_combo1", "o_p1_istvar_combo2",
                                      "o_p1_istvar_combo3", "o_p1_istvar_combo4", "o_p1_istvar"}));
  EXPECT_EQ(f.w().count(kFlash), 1) << "the third step's own action";
  EXPECT_EQ(most_blasts, 1) << "the last step's shot";
}

}  // namespace
}  // namespace qv
