/*
 * Turns an advert request into one load followed by timed status checks. A request only raises
 * show_ads; the next step starts the load, lowers the flag and arms timer 0, which re-arms itself
 * until an advert is shown or the polls run out. A request made while polling starts another load
 * and sets the count back to the full number.
 */
#include "frontend/ads_controller.h"

#include "core/game.h"
#include "engine/log.h"
#include "engine/var_visitor.h"
#include "qv_build_settings.h"

namespace qv {
namespace {
constexpr std::string_view kTag = "ads";
constexpr double kPolls = 5;  // the fifth timer only counts down: four status checks
}  // namespace

void scr_ads_init(Game& game) {
  log_debug(kTag, "Init ads");
  game.ads.init(build::kAdUnitId);
}

void AdsController::on_create() {
  log_debug(kTag, "Init ads");
  scr_ads_init(game());
  show_ads = 0;
  neighbours().adverts.attach(*this);
}

void AdsController::on_destroy() {
  neighbours().adverts.detach(*this);
}

// Leaving a room runs this handler without on_destroy, so the detach is needed here as well.
void AdsController::on_clean_up() {
  neighbours().adverts.detach(*this);
}

void AdsController::on_step() {
  if (show_ads != 1) return;
  log_debug(kTag, "Ads load");
  ads().load();
  polling_count = kPolls;
  self().set_timer(0, world().room_def().speed);  // one second
  show_ads = 0;
}

void AdsController::on_timer(int k) {
  if (k != 0) return;
  log_debug(kTag, "Polling ads");
  polling_count -= 1;
  if (polling_count <= 0) return;
  if (ads().status() == kAdReady) {
    ads().show();
    log_debug(kTag, "Show ads");
    polling_count = 0;
  } else {
    self().set_timer(0, world().room_def().speed);
  }
}

void AdsController::visit_vars(VarVisitor& v) {
  v("show_ads", show_ads);
  v("polling_count", polling_count);
}

}  // namespace qv
