/*
 * Turns manifest rows into table entries, checking each row before add() so that bad input is
 * reported with its line. Rows are added as they are read, so those before a bad one are already
 * in the table.
 */
#include "engine/sound_table.h"

#include <charconv>

#include "engine/assert.h"
#include "engine/tsv.h"

namespace qv {

void SoundTable::load_tsv(const std::string& path) {
  parse_tsv(read_text_file(path, "the sound manifest"), path);
}

void SoundTable::parse_tsv(std::string_view text, std::string_view origin) {
  static constexpr std::string_view kColumns[] = {"number", "name", "look"};
  for_each_tsv_row(text, origin, kColumns, [&](const auto& cells, int line) {
    SoundInfo s;
    auto [ptr, ec] = std::from_chars(cells[0].data(), cells[0].data() + cells[0].size(), s.number);
    // The whole cell must be consumed: "12a" parses as 12 but stops at the letter and is refused.
    if (ec != std::errc() || ptr != cells[0].data() + cells[0].size() || s.number < 0 ||
        s.number > kMaxNumber) {
      tsv_fail(origin, line,
               "column number is not a sound number: '" + std::string(cells[0]) + "'");
    }
    s.name = std::string(cells[1]);
    s.look = std::string(cells[2]);
    if (find(s.number)) {
      tsv_fail(origin, line, "sound number " + std::to_string(s.number) + " appears twice");
    }
    // Empty names are exempt, so several unnamed sounds can coexist.
    if (!s.name.empty() && find(s.name)) {
      tsv_fail(origin, line, "sound name " + s.name + " appears twice");
    }
    add(std::move(s));
  });
}

void SoundTable::add(SoundInfo info) {
  // The insertion stands outside the assertion, so it happens even where the assertion is not
  // evaluated.
  [[maybe_unused]] const auto added = sounds_.add(std::move(info));
  QV_ASSERT(added == NamedTable<SoundInfo>::Added::Yes, "a sound number or name given twice");
}

}  // namespace qv
