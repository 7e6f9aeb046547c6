/*
 * Picks the data folder from an ordered list of candidates. A folder given by flag is the sole
 * candidate; otherwise the installed layout is tried first, then the path held in a build tree's
 * marker file. A rejected candidate leaves a line in the search's tried list, from which
 * data_dir_failure builds its message.
 */
#include "app/data_dir.h"

#include <fstream>
#include <system_error>

#include "qv_install_layout.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTables[] = {"sprites.tsv", "sounds.tsv", "texts.tsv", "figures.tsv"};

// Empty when `dir` holds every table, else why it cannot be used.
std::string unusable(const fs::path& dir) {
  // With an error_code, a failed lookup counts as absent instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "no such folder";
  for (const char* table : kTables) {
    if (!fs::is_regular_file(dir / table, ec)) return std::string("no ") + table;
  }
  return "";
}

bool try_dir(DataDirSearch& search, const fs::path& dir, const std::string& what) {
  std::error_code ec;
  // Made absolute and with the dots folded, so /a/bin/../data is reported and stored as /a/data.
  const fs::path shown = fs::absolute(dir, ec).lexically_normal();
  std::string why = unusable(dir);
  if (why.empty()) {
    search.found = shown;
    return true;
  }
  search.tried.push_back(shown.string() + " (" + what + ": " + why + ")");
  return false;
}

}  // namespace

DataDirSearch find_data_dir(const std::string& flag, const fs::path& program_dir) {
  DataDirSearch search;
  if (!flag.empty()) {
    try_dir(search, flag, "--data-dir");
    return search;
  }
  // An empty path joined to a relative one would be looked up in the current directory.
  if (program_dir.empty()) {
    search.tried.push_back("the program's own folder (unknown: /proc/self/exe is unreadable)");
    return search;
  }
  if (try_dir(search, program_dir / install::kDataFromPrograms, "installed beside the program")) {
    return search;
  }
  // A build tree: a marker file beside the programs holds the path of the source tree's data.
  const fs::path marker = program_dir / install::kBuildTreeMarker;
  std::ifstream in(marker);
  std::string line;
  // Only the first line counts; a marker that cannot be opened, is empty or starts with a blank
  // line ends the search.
  if (!in || !std::getline(in, line) || line.empty()) {
    search.tried.push_back(marker.string() + " (a build tree's marker: none)");
    return search;
  }
  try_dir(search, line, "named by the build tree's " + marker.string());
  return search;
}

fs::path running_program_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

std::string data_dir_failure(const DataDirSearch& search) {
  std::string text = "no data folder found; looked in:";
  for (const std::string& place : search.tried) text += "\n  " + place;
  return text;
}

}  // namespace qv
