// The game's texts in its three languages (data/texts.tsv: key, es, en, pt).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

class TextTable {
 public:
  // Reads the table. Throws std::runtime_error naming the file and line on a bad row.
  void load_tsv(const std::string& path);
  // Parses table text; `origin` names it in errors. Cells are kept exactly, spaces included.
  void parse_tsv(std::string_view text, std::string_view origin);

  // The text of `key` in language `lang` (1 Spanish, 2 English, 3 Portuguese; any other
  // value English). An unknown key is our bug: logged, and it reads as empty.
  const std::string& get(std::string_view key, double lang) const;
  bool has(std::string_view key) const { return rows_.count(std::string(key)) != 0; }

 private:
  std::unordered_map<std::string, std::array<std::string, 3>> rows_;
};

}  // namespace qv
