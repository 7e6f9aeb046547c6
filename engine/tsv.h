// Tab-separated data files: the one reader behind every table the game loads.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The whole file; throws std::runtime_error "<path>: cannot open <what>".
std::string read_text_file(const std::string& path, std::string_view what);

[[noreturn]] void tsv_fail(std::string_view origin, int line, const std::string& what);

// Splits one line of tab-separated values, keeping empty cells.
std::vector<std::string_view> split_tabs(std::string_view line);

// Walks the data rows of `text`: blank lines and lines starting with '#' are skipped, the first
// other line must be the header `columns`, and every row after it must have as many cells.
// `row` gets the cells and the line number. Errors throw std::runtime_error "origin:line: ...".
void for_each_tsv_row(std::string_view text, std::string_view origin,
                      std::span<const std::string_view> columns,
                      const std::function<void(const std::vector<std::string_view>&, int)>& row);

}  // namespace qv
