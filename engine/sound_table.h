// Sound metadata of the asset manifest (data/sounds.tsv): number, name and look.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/named_table.h"
#include "engine/types.h"

namespace qv {

struct SoundInfo {
  SoundId number = -1;  // >= 0 in the manifest
  std::string name;     // sn_... as the game names it, may be empty
  std::string look;     // how our synthesiser makes it
};

class SoundTable {
 public:
  static constexpr SoundId kMaxNumber = NamedTable<SoundInfo>::kMaxNumber;

  // Reads the manifest. Throws std::runtime_error naming the file and line on a bad row.
  void load_tsv(const std::string& path);
  // Parses manifest text; `origin` names it in errors.
  void parse_tsv(std::string_view text, std::string_view origin);
  // Adds a sound under a new number 0..kMaxNumber and a new (or empty) name; anything else is
  // our bug (asserts, keeps the first).
  void add(SoundInfo info);

  const SoundInfo* find(SoundId number) const { return sounds_.find(number); }  // nullptr: none
  const SoundInfo* find(std::string_view name) const { return sounds_.find(name); }
  SoundId number_of(std::string_view name) const { return sounds_.number_of(name); }  // kNone
  const std::vector<SoundInfo>& all() const { return sounds_.all(); }

 private:
  NamedTable<SoundInfo> sounds_;
};

}  // namespace qv
