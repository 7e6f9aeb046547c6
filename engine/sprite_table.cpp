/*
 * Builds the sprite table from manifest text. Each row has its numeric cells parsed into an array
 * indexed like the column list, is copied into a SpriteInfo, checked against the limits and the
 * rows already held, and then added. Duplicates in the manifest are reported with their line,
 * while add() treats one as a programming error.
 */
#include "engine/sprite_table.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "engine/assert.h"
#include "engine/tsv.h"

namespace qv {

namespace {

double to_number(std::string_view cell, std::string_view origin, int line,
                 std::string_view column) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
  // A number followed by other characters, such as "12px", leaves ptr short of the end and is
  // refused, as is an empty cell.
  if (ec != std::errc() || ptr != cell.data() + cell.size()) {
    std::ostringstream msg;
    msg << origin << ":" << line << ": column " << column << " is not a number: '" << cell << "'";
    throw std::runtime_error(msg.str());
  }
  return v;
}

}  // namespace

void SpriteTable::load_tsv(const std::string& path) {
  parse_tsv(read_text_file(path, "the sprite manifest"), path);
}

void SpriteTable::parse_tsv(std::string_view text, std::string_view origin) {
  static constexpr std::string_view kColumns[] = {
      "number",   "name",    "frames",    "width",      "height", "xorigin", "yorigin",
      "box_left", "box_top", "box_right", "box_bottom", "speed",  "look"};
  for_each_tsv_row(text, origin, kColumns, [&](const auto& cells, int line) {
    double num[std::size(kColumns)] = {};
    // The bound leaves out the last column, look, and the test below skips index 1, name, because
    // both are text. Their slots in num stay 0 and are not read.
    for (std::size_t i = 0; i + 1 < std::size(kColumns); ++i) {
      if (i != 1) num[i] = to_number(cells[i], origin, line, kColumns[i]);
    }
    SpriteInfo s;
    // These indices follow the order of kColumns, so moving or inserting a column means
    // renumbering them, the skipped index above and the cells read as text.
    s.number = static_cast<SpriteId>(num[0]);
    s.name = std::string(cells[1]);
    s.frames = static_cast<int>(num[2]);
    s.width = static_cast<int>(num[3]);
    s.height = static_cast<int>(num[4]);
    s.xorigin = num[5];
    s.yorigin = num[6];
    s.box_left = num[7];
    s.box_top = num[8];
    s.box_right = num[9];
    s.box_bottom = num[10];
    s.speed = num[11];
    s.look = std::string(cells[12]);
    if (s.frames < 1) tsv_fail(origin, line, "a sprite needs at least one frame");
    if (s.number < 0 || s.number > kMaxNumber) {
      tsv_fail(origin, line, "sprite number " + std::to_string(s.number) + " is out of range");
    }
    // Rows are added one by one, so this lookup sees every earlier row and the error names the
    // second occurrence.
    if (find(s.number)) {
      tsv_fail(origin, line, "sprite number " + std::to_string(s.number) + " appears twice");
    }
    // Unnamed sprites are told apart by number alone, so an empty name may repeat.
    if (!s.name.empty() && find(s.name)) {
      tsv_fail(origin, line, "sprite name " + s.name + " appears twice");
    }
    add(std::move(s));
  });
}

void SpriteTable::add(SpriteInfo info) {
  // Kept as a statement of its own so that the sprite is stored whether or not the assertion
  // evaluates its condition.
  [[maybe_unused]] const auto added = sprites_.add(std::move(info));
  QV_ASSERT(added == NamedTable<SpriteInfo>::Added::Yes, "a sprite number or name given twice");
}

}  // namespace qv
