// Where the game finds its data folder (manifests and tables): the --data-dir flag, else the
// folder an install or a package lays out beside the programs, else, for a developer build,
// the source tree's data/ that the build tree names beside its programs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv {

struct DataDirSearch {
  std::filesystem::path found;     // empty: no usable folder
  std::vector<std::string> tried;  // each place looked at, in order, and why it was not used
};

// `flag`: the --data-dir value, the only place looked at when given. `program_dir`: the folder
// of the running program (empty: unknown). A folder is used when it holds every table.
DataDirSearch find_data_dir(const std::string& flag, const std::filesystem::path& program_dir);

// The folder of the running executable, symbolic links resolved; empty when it cannot be read.
std::filesystem::path running_program_dir();

// One message naming every place looked at, for a search that found nothing.
std::string data_dir_failure(const DataDirSearch& search);

}  // namespace qv
