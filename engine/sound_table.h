// Sound metadata of the sound manifest (data/sounds.tsv): number, name and look.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/art/painter.h"
#include "engine/types.h"

namespace qv {

class SoundTable {
 public:
  // Reads the manifest (header row "number\tname\tlook"). Throws std::runtime_error naming
  // the file and line on a bad row, a number or a name that appears twice.
  void load_tsv(const std::string& path);
  void parse_tsv(std::string_view text, std::string_view origin);
  void add(SoundInfo info);

  const SoundInfo* find(SoundId number) const;     // nullptr outside the manifest
  SoundId number_of(std::string_view name) const;  // kNone when unknown
  const std::vector<SoundInfo>& all() const { return sounds_; }

 private:
  std::vector<SoundInfo> sounds_;
  std::unordered_map<SoundId, std::size_t> by_number_;
  std::unordered_map<std::string, std::size_t> by_name_;
};

}  // namespace qv
