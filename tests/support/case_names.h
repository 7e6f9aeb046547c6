// Names for the cases of a parameterised suite that stay the same from build to build, so that
// `ctest -R` with a full name and `--rerun-failed` keep working after a relink.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace qv::test {

// A case's label as a test name: letters and digits kept, every run of anything else one '_'.
inline std::string case_name(std::string_view label) {
  std::string name;
  bool gap = false;
  for (char ch : label) {
    if (std::isalnum(static_cast<unsigned char>(ch)) == 0) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += ch;
  }
  return name;
}

// The name generator of a suite whose cases carry their label in one member:
// INSTANTIATE_TEST_SUITE_P(Table, Suite, ValuesIn(kCases), NameBy<&Case::label>{}).
template <auto Label>
struct NameBy {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return case_name(info.param.*Label);
  }
};

}  // namespace qv::test
