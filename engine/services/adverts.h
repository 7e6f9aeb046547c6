// Interstitial adverts and rewarded-video events as a local layer that reaches no network.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async_event.h"

namespace qv {

// The advert service as the game uses it.
class Adverts {
 public:
  virtual ~Adverts() = default;
  virtual void init(std::string_view ad_unit_id) = 0;
  virtual void load() = 0;
  // "Ready" when an advert can be shown, else another text.
  virtual std::string status() = 0;
  virtual void show() = 0;
};

inline constexpr std::string_view kAdReady = "Ready";
inline constexpr std::string_view kAdNotReady = "Not ready";

// Shows nothing. After a load, status() is "Ready" from its k-th call on when a test or a flag
// set ready_from_check = k (k >= 1); with 0, the default, it never is. show() only logs, and
// uses the advert up: the next one needs a new load.
class LocalAdverts : public Adverts {
 public:
  explicit LocalAdverts(int ready_from_check = 0) : ready_from_(ready_from_check) {}
  void set_ready_from_check(int k) { ready_from_ = k > 0 ? k : 0; }

  void init(std::string_view ad_unit_id) override;
  void load() override;
  std::string status() override;
  void show() override;

  // What the game asked for, for tests.
  int inits() const { return inits_; }
  int loads() const { return loads_; }
  int checks() const { return checks_; }  // status calls since the last load
  int shows() const { return shows_; }    // shows of a ready advert
  const std::string& ad_unit_id() const { return unit_; }

 private:
  int ready_from_ = 0;
  int inits_ = 0, loads_ = 0, checks_ = 0, shows_ = 0;
  bool loaded_ = false, ready_ = false;
  std::string unit_;
};

// Social events (the rewarded video's "video_watched" with its reward) that only tests or tools
// inject; delivered in the frame's async phase.
class SocialEvents : public AsyncSource {
 public:
  // AsyncKind::Social, type "video_watched", the reward amount in `value`.
  void inject_video_watched(double reward);
  void inject(AsyncEvent event);
  void poll(World& world) override;
  std::optional<AsyncEvent> next();  // without a world

 private:
  std::deque<AsyncEvent> queue_;
};

}  // namespace qv
