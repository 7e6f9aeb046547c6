// The game's globals as one typed structure (a field per global, the game's names).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json_writer.h"

namespace qv {

namespace detail {
inline std::vector<double> global_start(std::vector<double>*, int n) {
  return std::vector<double>(static_cast<std::size_t>(n), 0.0);
}
inline double global_start(double*, double v) {
  return v;
}
inline std::string global_start(std::string*, const char* v) {
  return v;
}
// The game's name of a global: the C++ name without the trailing underscore of a keyword.
constexpr std::string_view global_name(std::string_view cpp_name) {
  return cpp_name.ends_with('_') ? cpp_name.substr(0, cpp_name.size() - 1) : cpp_name;
}
}  // namespace detail

struct Globals {
#define QV_GLOBAL(type, name, start) \
  type name = detail::global_start(static_cast<type*>(nullptr), start);
#include "core/globals.def"
#undef QV_GLOBAL

  void reset() {
    *this = Globals{};
  }
  bool operator==(const Globals&) const = default;
  // Writes every global under its game name (without "global.").
  void write_json(JsonWriter& w) const;
};

}  // namespace qv
