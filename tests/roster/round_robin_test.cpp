// Every fighter once on each side against fighter 1 and the level-3 computer: 3,000 frames a
// fight, one state object a side in every frame.
#include <gtest/gtest.h>

#include <string>

#include "roster/roster.h"
#include "tests/support/form_checks.h"

namespace qv::test {
namespace {

class RoundRobin : public ::testing::TestWithParam<const FighterDef*> {};

TEST_P(RoundRobin, EachSideAgainstFighterOneKeepsOneStateObjectASide) {
  const int fighter = GetParam()->number;
  {
    SCOPED_TRACE("as the player");
    expect_one_state_object_a_side(fighter, 1, 3000);
  }
  {
    SCOPED_TRACE("as the computer");
    expect_one_state_object_a_side(1, fighter, 3000);
  }
}

INSTANTIATE_TEST_SUITE_P(Roster, RoundRobin, ::testing::ValuesIn(built_fighters()),
                         [](const auto& info) {
                           return "fighter" + std::to_string(info.param->number);
                         });

}  // namespace
}  // namespace qv::test
