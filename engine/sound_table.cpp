#include "engine/sound_table.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/sprite_table.h"

namespace qv {

namespace {

[[noreturn]] void fail(std::string_view origin, int line, const std::string& what) {
  throw std::runtime_error(std::string(origin) + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

void SoundTable::load_tsv(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the sound manifest");
  std::stringstream buf;
  buf << in.rdbuf();
  parse_tsv(buf.str(), path);
}

void SoundTable::parse_tsv(std::string_view text, std::string_view origin) {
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
      if (cells.size() != 3 || cells[0] != "number" || cells[1] != "name" || cells[2] != "look") {
        fail(origin, line_no, "expected the header row 'number\tname\tlook'");
      }
      continue;
    }
    if (cells.size() != 3) {
      fail(origin, line_no, std::to_string(cells.size()) + " cells, expected 3");
    }
    SoundInfo s;
    auto [ptr, ec] = std::from_chars(cells[0].data(), cells[0].data() + cells[0].size(), s.number);
    if (ec != std::errc() || ptr != cells[0].data() + cells[0].size() || s.number < 0) {
      fail(origin, line_no, "column number is not a sound number: '" + std::string(cells[0]) + "'");
    }
    s.name = std::string(cells[1]);
    s.look = std::string(cells[2]);
    if (by_number_.count(s.number)) {
      fail(origin, line_no, "sound number " + std::to_string(s.number) + " appears twice");
    }
    if (!s.name.empty() && by_name_.count(s.name)) {
      fail(origin, line_no, "sound name " + s.name + " appears twice");
    }
    add(std::move(s));
  }
}

void SoundTable::add(SoundInfo info) {
  std::size_t index = sounds_.size();
  by_number_[info.number] = index;
  if (!info.name.empty()) by_name_[info.name] = index;
  sounds_.push_back(std::move(info));
}

const SoundInfo* SoundTable::find(SoundId number) const {
  auto it = by_number_.find(number);
  return it == by_number_.end() ? nullptr : &sounds_[it->second];
}

const SoundInfo* SoundTable::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : &sounds_[it->second];
}

SoundId SoundTable::number_of(std::string_view name) const {
  const SoundInfo* s = find(name);
  return s ? s->number : kNone;
}

}  // namespace qv
