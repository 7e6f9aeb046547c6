// Sound metadata of the asset manifest (data/sounds.tsv): number, name and look.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/types.h"

namespace qv {

struct SoundInfo {
  SoundId number = -1;  // >= 0 in the manifest
  std::string name;     // sn_... as the game names it, may be empty
  std::string look;     // how our synthesiser makes it
};

class SoundTable {
 public:
  // Reads the manifest. Throws std::runtime_error naming the file and line on a bad row.
  void load_tsv(const std::string& path);
  // Parses manifest text; `origin` names it in errors.
  void parse_tsv(std::string_view text, std::string_view origin);
  void add(SoundInfo info);

  const SoundInfo* find(SoundId number) const;  // nullptr outside the manifest
  const SoundInfo* find(std::string_view name) const;
  SoundId number_of(std::string_view name) const;  // kNone when unknown
  const std::vector<SoundInfo>& all() const { return sounds_; }

 private:
  std::vector<SoundInfo> sounds_;
  std::unordered_map<SoundId, std::size_t> by_number_;
  std::unordered_map<std::string, std::size_t> by_name_;
};

}  // namespace qv
