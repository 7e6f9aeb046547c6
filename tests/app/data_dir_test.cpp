// Finding the data folder: the flag alone when given, else the installed folder beside the
// program, else the folder a build tree's marker names; a failure names every place looked at.
#include "app/data_dir.h"

#include <gtest/gtest.h>

#include <fstream>

#include "qv_install_layout.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Writes four tables holding just a newline, which is enough for the search to accept the folder.
// With `complete` false, figures.tsv is left out, so the folder exists but does not count as a
// data folder.
void make_data(const fs::path& dir, bool complete = true) {
  fs::create_directories(dir);
  for (const char* table : {"sprites.tsv", "sounds.tsv", "texts.tsv", "figures.tsv"}) {
    // The string_view makes this compare text; two bare const char* would compare addresses. The
    // unnamed stream closes at the end of the statement, so the file is written before the search
    // runs.
    if (complete || std::string_view(table) != "figures.tsv") std::ofstream(dir / table) << "\n";
  }
}

TEST(DataDir, SearchOrderAndFailures) {
  struct Case {
    const char* what;
    // flag_complete matters only when flag is set. marker and marked_exists are separate so that a
    // marker can name a folder that was never made.
    bool flag, flag_complete, installed, marker, marked_exists;
    const char* found;               // "flag", "installed", "marked" or "" (none)
    std::vector<const char*> tried;  // a piece of each place named, in order
  };
  const Case cases[] = {
      {"the flag wins over an install", true, true, true, false, false, "flag", {}},
      {"a bad flag never falls back",
       true,
       false,
       true,
       true,
       true,
       "",
       {"--data-dir: no figures.tsv"}},
      {"installed beside the program", false, false, true, true, true, "installed", {}},
      {"a build tree's marker", false, false, false, true, true, "marked", {"installed beside"}},
      {"a marker naming a folder gone",
       false,
       false,
       false,
       true,
       false,
       "",
       {"installed beside the program: no such folder", "named by the build tree's"}},
      {"nothing at all",
       false,
       false,
       false,
       false,
       false,
       "",
       {"installed beside", "a build tree's marker: none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    const fs::path programs = tmp.path() / "prefix" / "games";
    fs::create_directories(programs);
    const fs::path flag = tmp.path() / "given", marked = tmp.path() / "source" / "data";
    // Normalised because paths compare by spelling, not by the folder they reach.
    const fs::path installed = (programs / install::kDataFromPrograms).lexically_normal();
    if (c.flag) make_data(flag, c.flag_complete);
    if (c.installed) make_data(installed);
    if (c.marked_exists) make_data(marked);
    if (c.marker) std::ofstream(programs / install::kBuildTreeMarker) << marked.string() << "\n";

    // An empty first argument stands for no flag given.
    DataDirSearch s = find_data_dir(c.flag ? flag.string() : "", programs);
    const std::string found = c.found;
    EXPECT_EQ(s.found, found == "flag"        ? flag.lexically_normal()
                       : found == "installed" ? installed
                       : found == "marked"    ? marked
                                              : fs::path());
    // Must stop the test here, as the loop below indexes s.tried by the case's count. A successful
    // search is checked too: the marker case finds its folder yet lists one place, the installed
    // folder that was tried before it.
    ASSERT_EQ(s.tried.size(), c.tried.size()) << data_dir_failure(s);
    for (std::size_t i = 0; i < c.tried.size(); ++i) {
      EXPECT_NE(s.tried[i].find(c.tried[i]), std::string::npos) << s.tried[i];
    }
    const std::string message = data_dir_failure(s);
    for (const std::string& place : s.tried) EXPECT_NE(message.find(place), std::string::npos);
  }
}

TEST(DataDir, TheProgramsOwnFolderAndPlacesNamedInFull) {
  const fs::path here = running_program_dir();
  EXPECT_TRUE(fs::exists(here / "test_app")) << here;
  // With no program folder, the installed place and the marker cannot be looked up, so one
  // "unknown" entry replaces the two that the "nothing at all" case lists.
  DataDirSearch s = find_data_dir("", fs::path());
  EXPECT_TRUE(s.found.empty());
  ASSERT_EQ(s.tried.size(), 1u);
  EXPECT_NE(s.tried[0].find("unknown"), std::string::npos);
  // A relative --data-dir is named from the working folder, as it is read.
  s = find_data_dir("no/such/data", here);
  ASSERT_EQ(s.tried.size(), 1u);
  // rfind with position 0 can match only at the start, so the entry has to open with the absolute
  // path.
  EXPECT_EQ(s.tried[0].rfind((fs::current_path() / "no/such/data").string(), 0), 0u) << s.tried[0];
}

}  // namespace
}  // namespace qv
