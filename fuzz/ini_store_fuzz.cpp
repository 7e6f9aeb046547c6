// The INI store fed whole save files. Property: every key the loader accepts reads back from
// the store, survives a save, and the saved file loads back to exactly those keys (plus the one
// written), with nothing skipped; bytes that were dropped are kept aside unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ini/ini_store.h"
#include "engine/ini/ini_text.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

const std::string kAbsent = "\x01<absent>";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "ini_store_fuzz: %s\n", what.c_str());
  std::abort();
}

// One folder for the whole run, emptied before each input and removed at exit. Memory-backed
// when the system has /dev/shm, because every save syncs its file and its folder.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    std::error_code ec;
    fs::path base = !std::getenv("TMPDIR") && fs::is_directory("/dev/shm", ec)
                        ? fs::path("/dev/shm")
                        : fs::temp_directory_path();
    std::string pattern = (base / "qv_ini_fuzz_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fail("cannot make a scratch folder");
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const std::string& scratch_folder() {
  static const ScratchFolder folder;
  return folder.path;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void expect_keys(const qv::IniStore& ini, const qv::IniKeys& keys, const char* when) {
  for (const auto& [section, entries] : keys) {
    for (const auto& [key, value] : entries) {
      if (ini.read_string(section, key, kAbsent) != value)
        fail(std::string(when) + ": " + section + "/" + key + " does not read back");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet =
      (qv::set_log_sink([](qv::LogLevel, std::string_view, std::string_view) {}), true);
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string& dir = scratch_folder();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path(), ec);
  const std::string path = dir + "/quarvexgame.ini";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  const qv::IniParse parse = qv::parse_ini(bytes);
  const bool usable =
      bytes.size() <= qv::kIniMaxBytes && (parse.key_count > 0 || parse.skipped.empty());
  qv::IniKeys expected = usable ? parse.keys() : qv::IniKeys{};
  {
    qv::IniStore ini;
    if (!ini.open(path)) fail("a writable regular file was left alone");
    expect_keys(ini, expected, "after open");
    ini.write_string("Fuzz", "mark", "1");
    if (!ini.close()) fail("the accepted keys could not be saved");
  }
  expected["Fuzz"]["mark"] = "1";

  const std::string saved = slurp(path);
  const qv::IniParse back = qv::parse_ini(saved);
  if (!back.skipped.empty()) fail("the saved file has a line the loader skips");
  if (!back.replaced.empty()) fail("the saved file gives a key twice");
  if (back.keys() != expected) fail("the saved file loads back to other keys");
  {
    qv::IniStore ini;
    if (!ini.open(path)) fail("the saved file was left alone");
    expect_keys(ini, expected, "after reopening");
    ini.close();
  }

  const bool kept = !usable || !parse.skipped.empty() || !parse.replaced.empty();
  if (kept && slurp(path + ".bad") != bytes) fail("the dropped bytes were not kept aside");
  if (!kept && fs::exists(path + ".bad")) fail("a copy was kept of a file that lost nothing");
  return 0;
}
