// The figures that fighter looks paint (data/figures.tsv): colours, hair, build, extra.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "art/canvas.h"

namespace qv::art {

enum class HairStyle {
  Spiky,
  TallSpiky,
  Long,
  Flat,
  Bald,
  Mohawk,
  Bun,
  Ponytail,
  Slick,
  Bob,
  Crest,
  Horns,
  Antennae
};
enum class Build { Slim, Normal, Heavy, Short, Tall };
enum class Extra { None, Cape, Scarf, Pads, Tail, Beard };

struct Figure {
  int number = 0;
  std::string name;
  Rgba skin, hair, top, trim, under, pants, boots, band, eyes, energy, extra_colour;
  HairStyle hair_style = HairStyle::Spiky;
  Build build = Build::Normal;
  Extra extra = Extra::None;
};

class FigureTable {
 public:
  // Throws std::runtime_error naming the origin and line on a bad row.
  void parse_tsv(std::string_view text, std::string_view origin);
  void load_tsv(const std::string& path);
  const Figure* find(int number) const;  // nullptr when unknown
  const std::vector<Figure>& all() const { return figures_; }

 private:
  std::vector<Figure> figures_;
  std::unordered_map<int, std::size_t> by_number_;
};

// A grey stand-in for a figure number that the table does not know.
const Figure& fallback_figure();

}  // namespace qv::art
