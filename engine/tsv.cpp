/*
 * Loads a text file whole and walks a table in it line by line, checking its shape on the way.
 * for_each_tsv_row cuts the lines, split_tabs cuts the cells, and tsv_fail ends the walk with an
 * exception at the first mismatch. Cells are views into the caller's text, so they are valid only
 * while that text lives.
 */
#include "engine/tsv.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv {

std::string read_text_file(const std::string& path, std::string_view what) {
  // Binary mode keeps the bytes as stored; for_each_tsv_row drops the '\r' of CRLF lines itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open " + std::string(what));
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

void tsv_fail(std::string_view origin, int line, const std::string& what) {
  throw std::runtime_error(std::string(origin) + ":" + std::to_string(line) + ": " + what);
}

std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    auto tab = line.find('\t', start);
    // The last cell has no tab after it, so a line gives one cell more than it has tabs: "a\t\tb"
    // gives "a", "" and "b".
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

void for_each_tsv_row(std::string_view text, std::string_view origin,
                      std::span<const std::string_view> columns,
                      const std::function<void(const std::vector<std::string_view>&, int)>& row) {
  int line_no = 0;
  bool header_seen = false;
  std::size_t pos = 0;
  // With `<=`, text ending in '\n' gives one last empty line, which is skipped. Text with no
  // header at all ends without an error.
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
      bool same = cells.size() == columns.size();
      // `same` starts as the size check, so columns[i] is not read out of range.
      for (std::size_t i = 0; same && i < cells.size(); ++i) same = cells[i] == columns[i];
      if (!same) {
        std::string expected;
        for (std::string_view c : columns)
          expected += (expected.empty() ? "" : "\t") + std::string(c);
        tsv_fail(origin, line_no, "expected the header row '" + expected + "'");
      }
      continue;
    }
    if (cells.size() != columns.size()) {
      tsv_fail(origin, line_no,
               std::to_string(cells.size()) + " cells, expected " + std::to_string(columns.size()));
    }
    row(cells, line_no);
  }
}

}  // namespace qv
