#include "frontend/ads_controller.h"

#include "engine/var_visitor.h"

namespace qv {

void AdsController::on_create() {
  show_ads = 0;
  game().neighbours.adverts.attach(*this);
}

void AdsController::on_destroy() {
  game().neighbours.adverts.detach(*this);
}

void AdsController::on_clean_up() {
  game().neighbours.adverts.detach(*this);
}

void AdsController::visit_vars(VarVisitor& v) {
  v("show_ads", show_ads);
}

}  // namespace qv
