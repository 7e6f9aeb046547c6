#include "core/fighter/default_hooks.h"

#include "core/fighter/fight_types.h"
#include "core/fighter/player_step.h"
#include "core/fighter/side.h"
#include "core/fighter_data.h"
#include "core/game.h"
#include "core/match/shake.h"

namespace qv {

void install_default_fight_hooks(Game& game) {
  FightHooks& hooks = game.fight_hooks;
  if (!hooks.p1_step) hooks.p1_step = scr_p1_step;
  if (!hooks.run_stats) {
    hooks.run_stats = [](Game& g, int fighter, Side side) {
      return scr_fighter_stats(g, fighter, static_cast<int>(side));
    };
  }
  if (!hooks.transform) {
    // After a form change the side's aura and lightning go (the new form makes its own) and
    // the screen shakes.
    hooks.transform = [](Game& g, Side side) {
      const SideRules& rules = side_rules(side);
      for (TypeId t : {rules.aura, rules.lightning})
        g.world.with(t, [&](Instance& i) { g.world.destroy(i); });
      set_control_shake(g.world, 3);
    };
  }
}

}  // namespace qv
