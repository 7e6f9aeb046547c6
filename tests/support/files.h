// Small file helpers for tests that run the game binary and read what it wrote.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qv::test {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The number after "name": in a --dump; NaN when absent.
inline double dump_number(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const std::size_t at = json.find(key);
  return at == std::string::npos ? std::nan("")
                                 : std::strtod(json.c_str() + at + key.size(), nullptr);
}

// The game binary that ctest names, or the one in the build folder.
inline std::string game_binary() {
  const char* bin = std::getenv("QV_GAME_BIN");
  return bin ? bin : std::string(QV_TEST_BIN_DIR) + "/quarvex";
}

}  // namespace qv::test
