// o_ads_controller: the advert controller, one instance all game long from the start room on.
// It takes the match's advert requests; loading and showing adverts come with the front end.
#pragma once

#include "core/game.h"
#include "core/neighbours.h"

namespace qv {

class AdsController final : public GameBehaviour, public AdvertRequests {
 public:
  double show_ads = 0;  // 1: an advert was asked for and not yet loaded

  void on_create() override;
  void on_destroy() override;
  void on_clean_up() override;
  void request_advert() override { show_ads = 1; }
  void visit_vars(VarVisitor& v) override;
};

}  // namespace qv
