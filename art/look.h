// The `look` column of the manifest: a kind and its arguments, "kind:arg:arg".
#pragma once

#include <string_view>
#include <vector>

#include "art/canvas.h"

namespace qv::art {

struct Look {
  std::string_view kind;
  std::vector<std::string_view> args;
  // Argument i, or `fallback` when there are fewer.
  std::string_view arg(std::size_t i, std::string_view fallback = {}) const {
    return i < args.size() ? args[i] : fallback;
  }
  int int_arg(std::size_t i, int fallback) const;
};

// The view keeps pointing into `text`.
Look parse_look(std::string_view text);

// Splits a list argument "a,b,c".
std::vector<std::string_view> split_list(std::string_view arg, char sep = ',');

// A colour by name (red, gold, sky, ...) or as RRGGBB; `fallback` for anything else.
Rgba colour_named(std::string_view name, Rgba fallback = rgb(0xffffff));

}  // namespace qv::art
