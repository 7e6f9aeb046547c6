// Sprite metadata of the asset manifest (data/sprites.tsv): frames, size, origin, mask.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/named_table.h"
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
  static constexpr SpriteId kMaxNumber = NamedTable<SpriteInfo>::kMaxNumber;

  // Reads the manifest. Throws std::runtime_error naming the file and line on a bad row.
  void load_tsv(const std::string& path);
  // Parses manifest text; `origin` names it in errors.
  void parse_tsv(std::string_view text, std::string_view origin);
  // Adds a sprite under a new number 0..kMaxNumber and a new (or empty) name; anything else is
  // our bug (asserts, keeps the first).
  void add(SpriteInfo info);

  // nullptr for a number outside the manifest: it draws and collides as an empty sprite.
  const SpriteInfo* find(SpriteId number) const { return sprites_.find(number); }
  const SpriteInfo* find(std::string_view name) const { return sprites_.find(name); }
  SpriteId number_of(std::string_view name) const { return sprites_.number_of(name); }  // kNone
  const std::vector<SpriteInfo>& all() const { return sprites_.all(); }

 private:
  NamedTable<SpriteInfo> sprites_;
};

}  // namespace qv
