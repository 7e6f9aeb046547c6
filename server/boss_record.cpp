/*
 * Loads and saves the boss record through an IniStore that lives for one call, with one set of
 * section and key names for both directions. Reading repairs bad values; writing stores the record
 * as given.
 */
#include "server/boss_record.h"

#include <cmath>
#include <string_view>

#include "engine/ini/ini_store.h"
#include "engine/log.h"
#include "protocol/utf8.h"

namespace qv {
namespace {

constexpr std::string_view kTag = "server";

// The Server section of the save file.
constexpr std::string_view kSection = "Server";
// The position is the place in BossRecord::winners, so "lastkillname" holds the latest winner.
constexpr std::array<std::string_view, 3> kWinnerKeys = {"lastkillname", "lastkillname2",
                                                         "lastkillname3"};
constexpr std::string_view kLevelKey = "bossdeaths";
constexpr std::size_t kNameCodePoints = 17;

}  // namespace

BossRecord read_boss_record(const std::string& path) {
  BossRecord record;
  IniStore store;
  store.open(path);
  // Read as a real so that a fraction shows up: 12.5 is turned down below instead of being cut to
  // 12.
  double level = store.read_real(kSection, kLevelKey, 0);
  // A level that a hand or an older build left outside 0..300 starts the count again.
  bool whole = std::isfinite(level) && level == std::floor(level);
  record.level = whole && level >= 0 && level <= kMaxBossLevel ? static_cast<int>(level) : 0;
  for (std::size_t i = 0; i < kWinnerKeys.size(); ++i) {
    // A UTF-8 code point takes at most 4 bytes, hence 4 x 17 = 68.
    record.winners[i] = proto::clean_text(store.read_string(kSection, kWinnerKeys[i], ""),
                                          kNameCodePoints, 4 * kNameCodePoints);
  }
  store.close();
  return record;
}

bool write_boss_record(const std::string& path, const BossRecord& record) {
  IniStore store;
  if (!store.open(path)) return false;
  store.write_real(kSection, kLevelKey, record.level);
  for (std::size_t i = 0; i < kWinnerKeys.size(); ++i)
    store.write_string(kSection, kWinnerKeys[i], record.winners[i]);
  // The result of close() alone decides success once the file is open.
  bool ok = store.close();
  if (!ok) log_error(kTag, "the boss record could not be saved to " + path);
  return ok;
}

}  // namespace qv
