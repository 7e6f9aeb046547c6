#include "engine/sprite_table.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv {

std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    auto tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

namespace {

double to_number(std::string_view cell, std::string_view origin, int line, const char* column) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
  if (ec != std::errc() || ptr != cell.data() + cell.size()) {
    std::ostringstream msg;
    msg << origin << ":" << line << ": column " << column << " is not a number: '" << cell << "'";
    throw std::runtime_error(msg.str());
  }
  return v;
}

}  // namespace

void SpriteTable::load_tsv(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the sprite manifest");
  std::stringstream buf;
  buf << in.rdbuf();
  parse_tsv(buf.str(), path);
}

void SpriteTable::parse_tsv(std::string_view text, std::string_view origin) {
  static const char* kColumns[] = {"number",    "name",    "frames",   "width",     "height",
                                   "xorigin",   "yorigin", "box_left", "box_top",   "box_right",
                                   "box_bottom", "speed",  "look"};
  int line_no = 0;
  bool header_seen = false;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    auto cells = split_tabs(line);
    if (!header_seen) {
      header_seen = true;
      if (cells.size() != std::size(kColumns) || cells[0] != "number") {
        throw std::runtime_error(std::string(origin) + ":" + std::to_string(line_no) +
                                 ": expected the header row 'number\tname\t...\tlook'");
      }
      continue;
    }
    if (cells.size() != std::size(kColumns)) {
      throw std::runtime_error(std::string(origin) + ":" + std::to_string(line_no) + ": " +
                               std::to_string(cells.size()) + " cells, expected " +
                               std::to_string(std::size(kColumns)));
    }
    double num[std::size(kColumns)] = {};
    for (std::size_t i = 0; i + 1 < std::size(kColumns); ++i) {
      if (i != 1) num[i] = to_number(cells[i], origin, line_no, kColumns[i]);
    }
    SpriteInfo s;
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
    if (s.frames < 1) {
      throw std::runtime_error(std::string(origin) + ":" + std::to_string(line_no) +
                               ": a sprite needs at least one frame");
    }
    if (find(s.number)) {
      throw std::runtime_error(std::string(origin) + ":" + std::to_string(line_no) +
                               ": sprite number " + std::to_string(s.number) + " appears twice");
    }
    if (!s.name.empty() && by_name_.count(s.name)) {
      throw std::runtime_error(std::string(origin) + ":" + std::to_string(line_no) +
                               ": sprite name " + s.name + " appears twice");
    }
    add(std::move(s));
  }
}

void SpriteTable::add(SpriteInfo info) {
  std::size_t index = sprites_.size();
  if (info.number < 0 || info.number > 1 << 20) return;  // numbers are small by design
  if (static_cast<std::size_t>(info.number) >= by_number_.size()) {
    by_number_.resize(static_cast<std::size_t>(info.number) + 1, -1);
  }
  by_number_[static_cast<std::size_t>(info.number)] = static_cast<int>(index);
  if (!info.name.empty()) by_name_[info.name] = index;
  sprites_.push_back(std::move(info));
}

const SpriteInfo* SpriteTable::find(SpriteId number) const {
  if (number < 0 || static_cast<std::size_t>(number) >= by_number_.size()) return nullptr;
  int index = by_number_[static_cast<std::size_t>(number)];
  return index < 0 ? nullptr : &sprites_[static_cast<std::size_t>(index)];
}

const SpriteInfo* SpriteTable::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : &sprites_[it->second];
}

SpriteId SpriteTable::number_of(std::string_view name) const {
  const SpriteInfo* s = find(name);
  return s ? s->number : kNone;
}

}  // namespace qv
