// The boss record: the boss level and its last three winners, as the save file keeps them.
#pragma once

#include <array>
#include <string>

namespace qv {

inline constexpr int kMaxBossLevel = 300;  // the level after it is 0 again

struct BossRecord {
  int level = 0;                         // 0..kMaxBossLevel
  std::array<std::string, 3> winners{};  // names, last first; "" where nobody has won yet
};

// The Server section of the save file at `path`. A missing file or key reads as level 0 and no
// winners; a level outside 0..kMaxBossLevel or not whole reads as 0, and each name is cut to
// valid UTF-8 without controls, 17 code points at most.
BossRecord read_boss_record(const std::string& path);
// Writes the record into the Server section, keeping the rest of the file; true when it reached
// the disk.
bool write_boss_record(const std::string& path, const BossRecord& record);

}  // namespace qv
