// Runs a program to its end from a test, with chosen environment variables.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv::test {

struct ProcessResult {
  int exit_code = -1;  // -1: it could not start or did not exit normally
  std::string output;  // standard output and standard error, interleaved
};

// `unset` names variables taken out of the test's environment, `set` adds NAME=VALUE pairs.
ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::vector<std::string>& unset = {},
                          const std::vector<std::pair<std::string, std::string>>& set = {});

}  // namespace qv::test
