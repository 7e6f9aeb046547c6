/*
 * Parses tab-separated rows into one map that repeated loads add to, and answers text lookups from
 * it.
 */
#include "core/text_table.h"

#include "engine/log.h"
#include "engine/tsv.h"

namespace qv {

void TextTable::load_tsv(const std::string& path) {
  parse_tsv(read_text_file(path, "the text table"), path);
}

void TextTable::parse_tsv(std::string_view text, std::string_view origin) {
  static constexpr std::string_view kColumns[] = {"key", "es", "en", "pt"};
  for_each_tsv_row(text, origin, kColumns, [&](const auto& cells, int line) {
    if (cells[0].empty()) tsv_fail(origin, line, "empty key");
    auto [it, added] =
        rows_.try_emplace(std::string(cells[0]),
                          std::array<std::string, 3>{std::string(cells[1]), std::string(cells[2]),
                                                     std::string(cells[3])});
    // try_emplace leaves an existing row alone, so a repeat within this text or from an earlier
    // load is caught here.
    if (!added) tsv_fail(origin, line, "key '" + it->first + "' is given twice");
  });
}

const std::string& TextTable::get(std::string_view key, double lang) const {
  // Static, so the returned reference outlives the call.
  static const std::string kEmpty;
  auto it = rows_.find(std::string(key));
  if (it == rows_.end()) {
    log_warn_limited("text", key, "no text for key " + std::string(key));
    return kEmpty;
  }
  // The stored cells lack the key: es, en, pt are 0, 1, 2, so lang 3 reads column 2 and lang 7
  // column 1.
  std::size_t column = lang == 1 ? 0 : lang == 3 ? 2 : 1;
  return it->second[column];
}

}  // namespace qv
