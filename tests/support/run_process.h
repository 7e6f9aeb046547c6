// Runs a program to its end from a test, with chosen environment variables.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv::test {

struct ProcessResult {
  int exit_code = -1;    // -1: it could not start or did not exit normally
  std::string output;    // standard output and standard error, interleaved
  long peak_rss_kb = 0;  // the most memory it held resident
  bool killed = false;   // it outlived RunBounds::seconds and was killed
};

struct RunBounds {
  std::string cwd;     // its working folder; empty: the test's
  double seconds = 0;  // > 0: killed after this long (a run that would never end)
};

// `unset` names variables taken out of the test's environment, `set` adds NAME=VALUE pairs.
ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::vector<std::string>& unset = {},
                          const std::vector<std::pair<std::string, std::string>>& set = {},
                          const RunBounds& bounds = {});

}  // namespace qv::test
