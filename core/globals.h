// The game's globals as one typed structure (a field per global, the game's names).
#pragma once

#include <string>
#include <vector>

#include "engine/json_writer.h"

namespace qv {

namespace detail {
inline std::vector<double> global_start(std::vector<double>*, int n) {
  return std::vector<double>(static_cast<std::size_t>(n), 0.0);
}
inline double global_start(double*, double v) { return v; }
inline std::string global_start(std::string*, const char* v) { return v; }
}  // namespace detail

struct Globals {
#define QV_GLOBAL(type, name, start) \
  type name = detail::global_start(static_cast<type*>(nullptr), start);
#include "core/globals.def"
#undef QV_GLOBAL

  void reset() { *this = Globals{}; }
  // Writes every global under its name (without "global.").
  void write_json(JsonWriter& w) const;
};

}  // namespace qv
