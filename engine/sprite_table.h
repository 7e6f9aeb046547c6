// Sprite metadata of the asset manifest (data/sprites.tsv): frames, size, origin, mask.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/types.h"

namespace qv {

struct SpriteInfo {
  SpriteId number = kNone;
  std::string name;    // s_... as the game names it, may be empty
  int frames = 1;      // >= 1
  int width = 0;       // px
  int height = 0;      // px
  double xorigin = 0;  // px from the left edge
  double yorigin = 0;  // px from the top edge
  // Collision box in sprite pixels, half-open: [left, right) x [top, bottom).
  double box_left = 0, box_top = 0, box_right = 0, box_bottom = 0;
  double speed = 1;  // default animation speed, frames per game frame
  std::string look;  // how our painter draws it
};

class SpriteTable {
 public:
  static constexpr SpriteId kMaxNumber = 1 << 16;  // numbers are small: they index a table

  // Reads the manifest. Throws std::runtime_error naming the file and line on a bad row.
  void load_tsv(const std::string& path);
  // Parses manifest text; `origin` names it in errors.
  void parse_tsv(std::string_view text, std::string_view origin);
  void add(SpriteInfo info);

  // nullptr for a number outside the manifest: it draws and collides as an empty sprite.
  const SpriteInfo* find(SpriteId number) const;
  const SpriteInfo* find(std::string_view name) const;
  SpriteId number_of(std::string_view name) const;  // kNone when unknown
  const std::vector<SpriteInfo>& all() const { return sprites_; }

 private:
  std::vector<SpriteInfo> sprites_;
  std::vector<int> by_number_;  // index by sprite number, -1 where none
  std::unordered_map<std::string, std::size_t> by_name_;
};

}  // namespace qv
