/*
 * Cuts look strings into views and reads numbers and colours out of them. parse_look builds on
 * split_list, and the readers answer a malformed value with the caller's fallback instead of an
 * error.
 */
#include "art/look.h"

#include <charconv>
#include <utility>

namespace qv::art {

int Look::int_arg(std::size_t i, int fallback) const {
  std::string_view a = arg(i);
  int v = 0;
  auto [ptr, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
  // The whole argument must be a number: "12" gives 12, but "12px", "+5" and a value too big for
  // int give the fallback.
  return (ec == std::errc() && ptr == a.data() + a.size() && !a.empty()) ? v : fallback;
}

std::vector<std::string_view> split_list(std::string_view arg, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  // The <= lets a last empty part through: "a," gives "a" and "", and an empty text gives one
  // empty part.
  while (start <= arg.size()) {
    auto end = arg.find(sep, start);
    if (end == std::string_view::npos) end = arg.size();
    out.push_back(arg.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

Look parse_look(std::string_view text) {
  Look look;
  auto parts = split_list(text, ':');
  // front() needs no check because split_list returns at least one part.
  look.kind = parts.front();
  look.args.assign(parts.begin() + 1, parts.end());
  return look;
}

Rgba colour_named(std::string_view name, Rgba fallback) {
  static const std::pair<std::string_view, std::uint32_t> kNames[] = {
      {"red", 0xff3a30},     {"orange", 0xff9a30}, {"yellow", 0xffe040},  {"gold", 0xffc830},
      {"lime", 0xa8ff40},    {"green", 0x40e060},  {"teal", 0x30d0b0},    {"cyan", 0x40f0ff},
      {"sky", 0x80c8ff},     {"ice", 0xc0f0ff},    {"blue", 0x4080ff},    {"indigo", 0x6a60ff},
      {"violet", 0xb060ff},  {"purple", 0xa040e0}, {"magenta", 0xff40d0}, {"pink", 0xff80c0},
      {"crimson", 0xe02050}, {"white", 0xffffff},  {"grey", 0x909090},    {"black", 0x101010}};
  for (const auto& [n, v] : kNames) {
    if (n == name) return rgb(v);
  }
  std::uint32_t v = 0;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), v, 16);
  if (name.size() == 6 && ec == std::errc() && ptr == name.data() + name.size()) return rgb(v);
  return fallback;
}

}  // namespace qv::art
