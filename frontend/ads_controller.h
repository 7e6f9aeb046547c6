// o_ads_controller: the advert controller, one instance all game long from the start room on.
// At every offline knock-out the match asks it for an advert: it loads one, then asks the
// service once a second whether it is ready, four times at most, and shows it when it is.
#pragma once

#include "core/game_behaviour.h"
#include "core/neighbours.h"

namespace qv {

class AdsController final : public GameBehaviour, public AdvertRequests {
 public:
  double show_ads = 0;       // 1: an advert was asked for and not yet loaded
  double polling_count = 0;  // polls left for the advert loaded last (5 at each load)

  void on_create() override;
  void on_destroy() override;
  void on_clean_up() override;
  void on_step() override;
  void on_timer(int k) override;
  void request_advert() override { show_ads = 1; }
  void visit_vars(VarVisitor& v) override;
};

// scr_ads_init: initialises the advert service with the build's ad unit identifier (empty by
// default: the local service then shows nothing and sends nothing).
void scr_ads_init(Game& game);

}  // namespace qv
