// Achievements as the fight posts them; the platform service reads this log (a later backend).
#pragma once

#include <string>
#include <vector>

namespace qv {

struct AchievementPost {
  std::string id;  // ach_first_win, ach_wins_a, ... (identifiers of the build)
  double percent;  // posted percentage, or -1 for an increment by one
};

class AchievementLog {
 public:
  void post(const std::string& id, double percent) { posts_.push_back({id, percent}); }
  void increment(const std::string& id) { posts_.push_back({id, -1}); }
  int increments(const std::string& id) const {
    int n = 0;
    for (const auto& p : posts_) n += p.id == id && p.percent < 0;
    return n;
  }
  const std::vector<AchievementPost>& posts() const { return posts_; }

 private:
  std::vector<AchievementPost> posts_;
};

}  // namespace qv
