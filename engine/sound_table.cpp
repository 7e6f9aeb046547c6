#include "engine/sound_table.h"

#include <charconv>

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
    if (ec != std::errc() || ptr != cells[0].data() + cells[0].size() || s.number < 0) {
      tsv_fail(origin, line,
               "column number is not a sound number: '" + std::string(cells[0]) + "'");
    }
    s.name = std::string(cells[1]);
    s.look = std::string(cells[2]);
    if (by_number_.count(s.number)) {
      tsv_fail(origin, line, "sound number " + std::to_string(s.number) + " appears twice");
    }
    if (!s.name.empty() && by_name_.count(s.name)) {
      tsv_fail(origin, line, "sound name " + s.name + " appears twice");
    }
    add(std::move(s));
  });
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
