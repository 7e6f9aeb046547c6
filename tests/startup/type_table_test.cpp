// The start-up check over the areas' type tables, on small fixture tables and on the game's.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/fighter/family.h"
#include "core/fighter/fight_types.h"
#include "core/match/match_types.h"
#include "core/type_table.h"
#include "engine/log.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// Feeds small type tables with known faults to TypeTables and compares the exact text of
// problems(), then checks that install() fills a registry completely or not at all. sound_fixture
// gives the faultless starting point, to which most tests add a single defect, so an unexpected
// extra report fails as well. The last test looks at the registry of the real game. Plain adds
// nothing to Behaviour, because only the fact that something is bound matters here.
class Plain : public Behaviour {};

// clang-format off
constexpr TypeRow kFixture[] = {
//  number  name        parent  sprite  depth  flags
  {10,      "o_parent", kNone,  kNone,  0,     kNoEvents},
  {11,      "o_a",      10,     kNone,  0,     0},
  {12,      "o_b",      10,     kNone,  0,     0},
  {13,      "o_marker", kNone,  kNone,  0,     kNoEvents},
};
// clang-format on

// The fixture with both behaviours bound: sound.
TypeTables sound_fixture() {
  TypeTables t;
  t.rows("fixture", kFixture);
  // Rows 11 and 12 lack kNoEvents and so need a behaviour; 10 and 13 carry it and must stay
  // unbound.
  t.bind(11, make_behaviour<Plain>());
  t.bind(12, make_behaviour<Plain>());
  return t;
}

// Joins the reports into one string, so a comparison covers their number and order, and an empty
// string means no problem.
std::string all(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(TypeTables, ASoundFixtureInstallsEveryRowWithItsFlags) {
  TypeTables t = sound_fixture();
  t.contacts(11, {12});
  EXPECT_EQ(all(t.problems()), "");
  ObjectRegistry reg;
  t.install(reg);
  ASSERT_EQ(reg.all().size(), 4u);
  EXPECT_TRUE(reg.find(11)->make);
  // Rows marked kNoEvents are installed too, but with nothing in make.
  EXPECT_FALSE(reg.find(10)->make);
  EXPECT_FALSE(reg.find(13)->make);
  EXPECT_TRUE(reg.is_a(12, 10));
  EXPECT_EQ(reg.collision_types(11), std::vector<TypeId>{12});
}

TEST(TypeTables, ADoubleBoundNumberStopsTheStartWithNothingInstalled) {
  TypeTables t = sound_fixture();
  // bind() accepts the second binding without complaint; the clash is reported only by problems()
  // and install().
  t.bind(12, make_behaviour<Plain>());
  EXPECT_EQ(all(t.problems()), "o_b (12) of fixture: bound 2 times\n");
  ObjectRegistry reg;
  LogCapture log;
  EXPECT_THROW(t.install(reg), std::logic_error);
  // The rows without a fault are held back too, so a failed start leaves no half-filled registry.
  EXPECT_TRUE(reg.all().empty());
  EXPECT_TRUE(log.contains("o_b (12) of fixture: bound 2 times"));
}

TEST(TypeTables, AnUnboundRowStopsTheStartUnlessMarked) {
  TypeTables t;
  t.rows("fixture", kFixture);
  // Leaves 12 unbound although its flags are 0.
  t.bind(11, make_behaviour<Plain>());
  EXPECT_EQ(all(t.problems()),
            "o_b (12) of fixture: no behaviour bound and not marked kNoEvents\n");
  ObjectRegistry reg;
  LogCapture log;
  EXPECT_THROW(t.install(reg), std::logic_error);
  EXPECT_TRUE(reg.all().empty());
}

struct Fault {
  const char* what;
  // A plain function pointer, so the lambdas in the table can't capture anything.
  void (*add)(TypeTables&);
  const char* problem;
};

const Fault kFaults[] = {
    {"number twice",
     [](TypeTables& t) {
       // The flags are 0, yet no missing behaviour is reported, since number 11 is already bound
       // by the fixture.
       t.row("other", {11, "o_c", kNone, kNone, 0, 0});
     },
     "o_c (11) of other: number taken by o_a (11) of fixture"},
    {"name twice",
     [](TypeTables& t) {
       // kNoEvents keeps the new row from also being reported as unbound, which would add a second
       // line.
       t.row("other", {20, "o_a", kNone, kNone, 0, kNoEvents});
     },
     "o_a (20) of other: name taken by o_a (11) of fixture"},
    {"binding without row", [](TypeTables& t) { t.bind(99, make_behaviour<Plain>()); },
     "binding of 99: no row has this number"},
    {"marked without events, yet bound", [](TypeTables& t) { t.bind(13, make_behaviour<Plain>()); },
     "o_marker (13) of fixture: bound, but marked kNoEvents"},
    {"missing parent",
     [](TypeTables& t) {
       t.row("other", {20, "o_c", 77, kNone, 0, kNoEvents});
     },
     "o_c (20) of other: parent 77 has no row"},
    {"contact without row", [](TypeTables& t) { t.contacts(11, {55}); },
     "contacts of 11: 55 has no row"},
};

TEST(TypeTables, EachFaultIsNamedOnItsOwnLine) {
  for (const Fault& f : kFaults) {
    // A new fixture for each fault, so that reports don't add up from one case to the next.
    TypeTables t = sound_fixture();
    f.add(t);
    EXPECT_EQ(all(t.problems()), std::string(f.problem) + "\n") << f.what;
  }
}

TEST(TypeTables, ATableAddedToARunningRegistryChecksAgainstItsRows) {
  ObjectRegistry reg;
  sound_fixture().install(reg);
  TypeTables more;
  more.row("more", {20, "o_child", 10, kNone, 0, 0});  // a parent of the running registry
  more.bind(20, make_behaviour<Plain>());
  // Given the running registry, the check finds parent 10 there, although this table has no such
  // row.
  EXPECT_EQ(all(more.problems(&reg)), "");
  more.row("more", {11, "o_again", kNone, kNone, 0, kNoEvents});
  // Row 20 stays in the table and still gives no report. For a clash with the registry the message
  // names only the type, not the table it came from.
  EXPECT_EQ(all(more.problems(&reg)), "o_again (11) of more: number taken by o_a\n");
}

TEST(TypeTables, TheGamesTablesAreSoundAndHoldTheNeighboursTheMatchNames) {
  test::TempDir dir;
  test::HeadlessGame h(dir.path().string());
  const ObjectRegistry& types = h.types();
  // These three show that solid, visible and persistent reach the registry from the rows of the
  // game's tables.
  EXPECT_TRUE(types.find(obj::o_floor)->solid);
  EXPECT_FALSE(types.find(obj::o_p1_spawn)->visible);
  EXPECT_TRUE(types.find(obj::o_client)->persistent);
  EXPECT_TRUE(is_built(types, obj::o_p1_arvel));
  // Every fighter from 1 to 44 needs a built main object on both sides; the number is printed on
  // failure.
  for (int fighter = 1; fighter <= 44; ++fighter) {
    for (Side side : kSides)
      EXPECT_TRUE(is_built(types, obj::main_object(fighter, side))) << fighter;
  }
  EXPECT_TRUE(is_built(types, obj::o_sombras));
  // Ties the number worked out by main_object to the name in the table, which the loop above
  // doesn't check.
  EXPECT_EQ(types.name_of(obj::main_object(40, Side::Computer)), "o_pc_nerrick");
}

}  // namespace
}  // namespace qv
