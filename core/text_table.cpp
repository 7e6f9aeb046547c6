#include "core/text_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/log.h"
#include "engine/sprite_table.h"

namespace qv {

void TextTable::load_tsv(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the text table");
  std::stringstream buf;
  buf << in.rdbuf();
  parse_tsv(buf.str(), path);
}

void TextTable::parse_tsv(std::string_view text, std::string_view origin) {
  auto fail = [&](int line, const std::string& what) {
    throw std::runtime_error(std::string(origin) + ":" + std::to_string(line) + ": " + what);
  };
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
    if (cells.size() != 4) fail(line_no, std::to_string(cells.size()) + " cells, expected 4");
    if (!header_seen) {
      header_seen = true;
      if (cells[0] != "key" || cells[1] != "es" || cells[2] != "en" || cells[3] != "pt") {
        fail(line_no, "expected the header row 'key\tes\ten\tpt'");
      }
      continue;
    }
    if (cells[0].empty()) fail(line_no, "empty key");
    auto [it, added] =
        rows_.try_emplace(std::string(cells[0]),
                          std::array<std::string, 3>{std::string(cells[1]), std::string(cells[2]),
                                                     std::string(cells[3])});
    if (!added) fail(line_no, "key '" + it->first + "' is given twice");
  }
}

const std::string& TextTable::get(std::string_view key, double lang) const {
  static const std::string kEmpty;
  auto it = rows_.find(std::string(key));
  if (it == rows_.end()) {
    log_warn_limited("text", key, "no text for key " + std::string(key));
    return kEmpty;
  }
  std::size_t column = lang == 1 ? 0 : lang == 3 ? 2 : 1;
  return it->second[column];
}

}  // namespace qv
