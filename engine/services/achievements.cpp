/*
 * Keeps achievement progress in an in-memory map and guards push start-up with a flag. post() and
 * increment() share record_of(), which chooses the key and creates a record on first touch, while
 * find() only looks.
 */
#include "engine/services/achievements.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace qv {

LocalAchievements::Record& LocalAchievements::record_of(AchievementKey a) {
  std::string_view key = a.id.empty() ? a.name : a.id;
  auto it = records_.find(key);
  if (it != records_.end()) return it->second;
  if (a.id.empty()) {
    log_info("achievements", "'" + std::string(a.name) +
                                 "' has no identifier in this build; recorded under its name");
  }
  // Reached only for a new key, so the message about a missing identifier appears once per name.
  return records_[std::string(key)];
}

void LocalAchievements::post(AchievementKey achievement, double percent) {
  // Tested before record_of(), so a post without a number leaves no empty record behind.
  if (std::isnan(percent)) {
    log_warn("achievements", "post of '" + std::string(achievement.name) + "' without a number");
    return;
  }
  Record& r = record_of(achievement);
  // Progress never falls: 40 followed by 25 stays at 40, and 130 counts as 100.
  r.best_percent = std::max(r.best_percent, std::clamp(percent, 0.0, 100.0));
  ++r.posts;
}

void LocalAchievements::increment(AchievementKey achievement) {
  ++record_of(achievement).increments;
}

const LocalAchievements::Record* LocalAchievements::find(std::string_view key) const {
  auto it = records_.find(key);
  return it == records_.end() ? nullptr : &it->second;
}

bool PushNotifications::init() {
  if (initialised_) return false;
  initialised_ = true;
  log_info("push", "push notifications initialised (local layer: nothing is sent)");
  return true;
}

}  // namespace qv
