#include "core/fighter/intro_object.h"

#include "engine/var_visitor.h"

namespace qv {

void IntroObject::on_create() {
  playerobj = main_;
  self().image_speed = 0.3;
  move = 0;
  fly = 0;
  gofly = 0;
  hurtother = 0;
  hit = 1;  // never a live attack
  block = 0;
  dmg = hspdother = vspdother = cooldownother = 0;
}

void IntroObject::on_animation_end() {
  // From here on every way back of the side leads to the main object.
  record().obj = playerobj;
  hand_over(static_cast<TypeId>(playerobj));
}

void IntroObject::visit_vars(VarVisitor& v) {
  v("playerobj", playerobj);
  v("gofly", gofly);
  FighterState::visit_vars(v);
}

}  // namespace qv
