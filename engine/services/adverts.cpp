/*
 * Simulates an advert's life with flags and counters, and queues social events for the world. An
 * advert goes from load() through status() checks, which alone can make it ready, to show(), which
 * uses it up.
 */
#include "engine/services/adverts.h"

#include "engine/log.h"
#include "engine/world.h"

namespace qv {
namespace {
constexpr std::string_view kTag = "ads";
}

void LocalAdverts::init(std::string_view ad_unit_id) {
  ++inits_;
  unit_ = std::string(ad_unit_id);
  log_info(kTag, unit_.empty() ? "local adverts, no ad unit identifier in this build"
                               : "local adverts for ad unit " + unit_);
}

void LocalAdverts::load() {
  ++loads_;
  loaded_ = true;
  // Loading again discards an advert that was already ready and restarts the count of checks.
  ready_ = false;
  checks_ = 0;
}

std::string LocalAdverts::status() {
  if (loaded_) {
    ++checks_;
    // With ready_from_ at 3, the first two checks after a load report not ready and the third
    // reports ready. Checks before a load are not counted.
    if (ready_from_ > 0 && checks_ >= ready_from_) ready_ = true;
  }
  return std::string(ready_ ? kAdReady : kAdNotReady);
}

void LocalAdverts::show() {
  if (!ready_) {
    log_info(kTag, "no advert is ready to show");
    return;
  }
  ++shows_;
  loaded_ = ready_ = false;
  log_info(kTag, "advert shown (local layer: nothing is displayed)");
}

void SocialEvents::inject_video_watched(double reward) {
  AsyncEvent e;
  e.kind = AsyncKind::Social;
  e.type = "video_watched";
  e.value = reward;
  inject(std::move(e));
}

void SocialEvents::inject(AsyncEvent event) {
  queue_.push_back(std::move(event));
}

std::optional<AsyncEvent> SocialEvents::next() {
  if (queue_.empty()) return std::nullopt;
  AsyncEvent e = std::move(queue_.front());
  queue_.pop_front();
  return e;
}

// Each event leaves the queue before its dispatch, and one injected during dispatch is delivered
// in this same call.
void SocialEvents::poll(World& world) {
  while (auto e = next()) world.dispatch_async(*e);
}

}  // namespace qv
