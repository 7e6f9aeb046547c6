/*
 * Gives four neighbour types behaviours that only hold fields and expose them by name through
 * visit_vars; no events are handled.
 */
#include "core/match/neighbours.h"

#include "core/fighter/fight_types.h"

namespace qv {

void bind_neighbour_stand_ins(TypeTables& tables) {
  tables.bind(obj::o_hud_add_money, make_behaviour<MoneyPopupFields>());
  tables.bind(obj::o_ads_controller, make_behaviour<AdsControllerFields>());
  tables.bind(obj::o_client, make_behaviour<ClientFields>());
  tables.bind(obj::o_tournament, make_behaviour<TournamentFields>());
}

}  // namespace qv
