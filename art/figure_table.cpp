/*
 * Figure rows in TSV text are checked, turned into Figure records and indexed by number for
 * lookup. load_tsv reads a file and passes its text to parse_tsv, which converts cells through
 * colour_cell and pick; both throw with the origin and line on a bad cell. Parsing adds to what
 * the table already holds, so a number repeated in a second text is refused too, and rows accepted
 * before a bad one stay.
 */
#include "art/figure_table.h"

#include <charconv>
#include <stdexcept>

#include "engine/tsv.h"

namespace qv::art {

namespace {

template <typename E, std::size_t N>
E pick(std::string_view cell, const char* const (&names)[N], std::string_view origin, int line,
       const char* column) {
  // The position of the name becomes the enum value, so each name list must keep the order of its
  // enum: "bald" is at index 4, as is HairStyle::Bald. The match is exact, including case.
  for (std::size_t i = 0; i < N; ++i) {
    if (cell == names[i]) return static_cast<E>(i);
  }
  throw std::runtime_error(std::string(origin) + ":" + std::to_string(line) + ": unknown " +
                           column + " '" + std::string(cell) + "'");
}

Rgba colour_cell(std::string_view cell, std::string_view origin, int line) {
  std::uint32_t v = 0;
  auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v, 16);
  // from_chars stops quietly at the first character that is not a hex digit, so the end pointer is
  // checked as well as the length: "12zz34" fails on the pointer and "fff" on the size.
  if (cell.size() != 6 || ec != std::errc() || ptr != cell.data() + cell.size()) {
    throw std::runtime_error(std::string(origin) + ":" + std::to_string(line) +
                             ": not an RRGGBB colour: '" + std::string(cell) + "'");
  }
  return rgb(v);
}

constexpr const char* kHair[] = {"spiky",  "tall_spiky", "long",     "flat",  "bald",
                                 "mohawk", "bun",        "ponytail", "slick", "bob",
                                 "crest",  "horns",      "antennae"};
constexpr const char* kBuild[] = {"slim", "normal", "heavy", "short", "tall"};
constexpr const char* kExtra[] = {"none", "cape", "scarf", "pads", "tail", "beard"};
constexpr std::size_t kColumnCount = 16;

}  // namespace

void FigureTable::parse_tsv(std::string_view text, std::string_view origin) {
  static constexpr std::string_view kColumns[kColumnCount] = {
      "figure", "name",  "skin", "hair", "hair_style", "top",   "trim",  "under",
      "pants",  "boots", "band", "eyes", "energy",     "build", "extra", "extra_colour"};
  for_each_tsv_row(text, origin, kColumns, [&](const auto& c, int line_no) {
    Figure f;
    auto [ptr, ec] = std::from_chars(c[0].data(), c[0].data() + c[0].size(), f.number);
    if (ec != std::errc() || ptr != c[0].data() + c[0].size() || by_number_.count(f.number)) {
      throw std::runtime_error(std::string(origin) + ":" + std::to_string(line_no) +
                               ": bad or repeated figure number '" + std::string(c[0]) + "'");
    }
    f.name = std::string(c[1]);
    // Entry i is read from column 2 + i, so energy, at index 10, comes from column 12. The nullptr
    // holds the place of hair_style, which is no colour.
    Rgba* colours[] = {&f.skin,  &f.hair,  nullptr, &f.top,  &f.trim,  &f.under,
                       &f.pants, &f.boots, &f.band, &f.eyes, &f.energy};
    for (std::size_t i = 0; i < std::size(colours); ++i) {
      if (colours[i]) *colours[i] = colour_cell(c[2 + i], origin, line_no);
    }
    f.hair_style = pick<HairStyle>(c[4], kHair, origin, line_no, "hair style");
    f.build = pick<Build>(c[13], kBuild, origin, line_no, "build");
    f.extra = pick<Extra>(c[14], kExtra, origin, line_no, "extra");
    f.extra_colour = colour_cell(c[15], origin, line_no);
    // The size before push_back is the index of the new figure. Indices stay right when the vector
    // reallocates, but pointers returned by find do not survive it.
    by_number_[f.number] = figures_.size();
    figures_.push_back(std::move(f));
  });
}

void FigureTable::load_tsv(const std::string& path) {
  parse_tsv(read_text_file(path, "the figure table"), path);
}

const Figure* FigureTable::find(int number) const {
  auto it = by_number_.find(number);
  return it == by_number_.end() ? nullptr : &figures_[it->second];
}

const Figure& fallback_figure() {
  static const Figure f = [] {
    Figure g;
    g.skin = rgb(0xb0b0b0);
    g.hair = g.top = g.pants = rgb(0x707070);
    g.trim = g.under = g.boots = g.band = rgb(0x505050);
    g.eyes = rgb(0x202020);
    g.energy = g.extra_colour = rgb(0xffffff);
    g.hair_style = HairStyle::Bald;
    return g;
  }();
  return f;
}

}  // namespace qv::art
