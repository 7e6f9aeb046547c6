// Achievements and push notifications as local layers: recorded in memory, nothing is sent.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qv {

// An achievement: the game's name for it and the service's identifier from the build settings
// (empty when this build sets none; it is then recorded under its name).
struct AchievementKey {
  std::string_view name;
  std::string_view id;
};

class Achievements {
 public:
  virtual ~Achievements() = default;
  virtual void post(AchievementKey achievement, double percent) = 0;  // 0..100
  virtual void increment(AchievementKey achievement) = 0;             // by one
};

class LocalAchievements : public Achievements {
 public:
  struct Record {
    double best_percent = 0;  // highest percentage posted, 0..100
    int posts = 0;
    int increments = 0;
  };

  // A percentage outside 0..100 is clamped; NaN is ignored with a log line.
  void post(AchievementKey achievement, double percent) override;
  void increment(AchievementKey achievement) override;

  // By identifier, or by name for an achievement without one; nullptr if never touched.
  const Record* find(std::string_view key) const;
  const std::map<std::string, Record, std::less<>>& records() const { return records_; }

 private:
  Record& record_of(AchievementKey a);
  std::map<std::string, Record, std::less<>> records_;
};

class PushNotifications {
 public:
  // Once per run, with a log line; later calls do nothing. True the first time.
  bool init();
  bool initialised() const { return initialised_; }

 private:
  bool initialised_ = false;
};

}  // namespace qv
