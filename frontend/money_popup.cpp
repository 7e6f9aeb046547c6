#include "frontend/money_popup.h"

#include "core/fighter/fight_types.h"
#include "engine/var_visitor.h"

namespace qv {

void MoneyPopupFields::visit_vars(VarVisitor& v) {
  v("txt", txt);
}

void MoneyPopupDisplay::show_gain(World& world, double amount) {
  Instance* popup = world.create(obj::o_hud_add_money, 0, 0);
  if (auto* fields = popup ? world.behaviour_of<MoneyPopupFields>(popup) : nullptr)
    fields->txt = amount;
}

}  // namespace qv
